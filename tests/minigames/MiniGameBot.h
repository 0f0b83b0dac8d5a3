#pragma once

#include "minigames/miniBaseGame.h"
#include "support/TestDriver.h"

namespace minigame_test {

// A player for one mini-game: each frame it looks at the game's nodes and
// answers through the finger or the tilt of the test driver only, as a
// person would. `play` runs frames of a chosen length (1/60 s, or the
// engine's longest 0.1 s) until the game is over.
class MiniGameBot {
public:
    explicit MiniGameBot(testing_support::TestDriver& driver) : _driver(driver) {}
    virtual ~MiniGameBot() = default;
    MiniGameBot(const MiniGameBot&) = delete;
    MiniGameBot& operator=(const MiniGameBot&) = delete;

    // One look and one answer, before a frame of `dt` seconds.
    virtual void act(miniBaseGame* game, float dt) = 0;
    // True when the game ended within `maxSeconds` of game time.
    bool play(miniBaseGame* game, double maxSeconds, float frame = 1.0f / 60.0f);

protected:
    testing_support::TestDriver& _driver;
};

}  // namespace minigame_test
