#pragma once

#include "bots/MiniGameBot.h"

namespace bots {

// Looks over each new grid for the odd picture (the one tagged apart) and
// taps it once the grid has grown in, after a short look as a child would
// take. `wrong` makes it tap a plain picture instead, every time.
class FindDiffBot : public MiniGameBot {
public:
    static constexpr float kLookSeconds = 0.25f;

    FindDiffBot(BotHands& hands, bool wrong = false) : MiniGameBot(hands), _wrong(wrong) {}

    void act(miniBaseGame* game, float dt) override;

private:
    bool _wrong;
    float _looking = 0.0f;
};

}  // namespace bots
