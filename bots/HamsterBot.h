#pragma once

#include "bots/MiniGameBot.h"

namespace bots {

// Taps every hamster that is up, never a bomb, and clocks only until the
// score reaches the target (a clock tapper could keep the game going for
// minutes). One tap per 0.1 s, the game's own tap lock.
class HamsterBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    float _sinceTap = 1.0f;
};

}  // namespace bots
