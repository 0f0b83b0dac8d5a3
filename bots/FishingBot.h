#pragma once

#include <map>

#include "bots/MiniGameBot.h"
#include "engine/math/Vec2.h"

class miniFishObj;

namespace bots {

// Casts only when the line, sent down now along the way it points, will
// meet a fish worth at least `kMinScore` where that fish will be by then
// (its speed read from how it moved over the last frame). It never casts
// while the hook is out.
class FishingBot : public MiniGameBot {
public:
    static constexpr int kMinScore = 20;

    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    std::map<const miniFishObj*, engine::Vec2> _lastSeen;
};

}  // namespace bots
