#pragma once

#include "bots/MiniGameBot.h"

namespace minigame_test {

// Taps the hopping star of the stand-in game until the target is reached,
// one tap per 0.1 s so a tap never lands on where the star just was.
class ShellBot : public bots::MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    float _sinceTap = 1.0f;
};

}  // namespace minigame_test
