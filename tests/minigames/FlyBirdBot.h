#pragma once

#include "tests/minigames/MiniGameBot.h"

class miniGameFlyBird;

namespace minigame_test {

// Plays the flying bird with taps: it picks the next coin coming its way,
// steers clear of bombs near its path, and flaps whenever the bird sinks
// below the height it wants (always just above the ground).
class FlyBirdBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    // The height the bird should keep now.
    static float aim(const miniGameFlyBird* game);
};

}  // namespace minigame_test
