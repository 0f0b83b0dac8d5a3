#pragma once

#include "bots/MiniGameBot.h"

namespace bots {

// Puts a finger down as soon as a dart is on its way in, steers the mark to
// the bull with the wheel (never faster than it can stop on it) and lifts
// once the mark is on the bull and the meter reads low, so every dart lands
// close to where it was aimed.
class DartBot : public MiniGameBot {
public:
    static constexpr float kCalmMeter = 0.08f;
    static constexpr float kOnTarget = 2.0f;

    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;
};

}  // namespace bots
