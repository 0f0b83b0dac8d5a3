#pragma once

#include "bots/BotHands.h"
#include "minigames/miniBaseGame.h"

namespace bots {

// A player for one mini-game: each frame it looks at the game's nodes and
// public accessors and answers through its hands only (touchDown, touchMove,
// touchUp, isTouchDown, tilt), as a person would. The tests hand it their
// TestDriver; the desktop host hands it hands that post SDL events, so the
// same bot wins a game in a test and in `doctor --autoplay minigame:win`.
//
// A bot written for the tests against the old tests/minigames/MiniGameBot
// moves here mechanically:
//   - git mv tests/minigames/<Game>Bot.{h,cpp} bots/;
//   - includes "tests/minigames/MiniGameBot.h" -> "bots/MiniGameBot.h" (and
//     "tests/minigames/<Game>Bot.h" -> "bots/<Game>Bot.h" in its test);
//   - namespace minigame_test -> bots;
//   - a constructor taking testing_support::TestDriver& takes bots::BotHands&;
//   - _driver -> _hands;
//   - one row in bots/MiniGameBots.cpp for its game id.
// Its test keeps `<Game>Bot bot(driver); bot.play(game, ...)`: the TestDriver
// is a BotHands.
class MiniGameBot {
public:
    explicit MiniGameBot(BotHands& hands) : _hands(hands) {}
    virtual ~MiniGameBot() = default;
    MiniGameBot(const MiniGameBot&) = delete;
    MiniGameBot& operator=(const MiniGameBot&) = delete;

    // One look and one answer, before a frame of `dt` seconds. Called in
    // every state of the game; a bot acts only in the states it knows.
    virtual void act(miniBaseGame* game, float dt) = 0;
    // Runs frames of a chosen length (1/60 s, or the engine's longest 0.1 s)
    // on the director itself, acting before each, until the game is over;
    // true when it ended within `maxSeconds` of game time. For a stepped
    // clock (tests, benchmarks); a running application calls act instead.
    bool play(miniBaseGame* game, double maxSeconds, float frame = 1.0f / 60.0f);

protected:
    BotHands& _hands;
};

}  // namespace bots
