#pragma once

#include "bots/MiniGameBot.h"

namespace bots {

// Taps the hopping star of the stand-in game until the target is reached,
// one tap per 0.1 s so a tap never lands on where the star just was.
class ShellBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    float _sinceTap = 1.0f;
};

}  // namespace bots
