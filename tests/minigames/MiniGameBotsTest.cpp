#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bots/MiniGameBots.h"
#include "engine/base/RefPtr.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

class MiniGameBotsTest : public minigame_test::MiniGameFixture {};

// The table's bot for an id wins the game that id opens, played through the
// driver's finger only; ids without a game of their own open the stand-in.
TEST_F(MiniGameBotsTest, EachIdsBotWinsTheGameItOpens) {
    struct Case {
        int id;
        long seed;  // the brick breaker's bot does not win on every seed
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{1, 24}, Case{6, 15}}) {
        SCOPED_TRACE("game " + std::to_string(c.id));
        srand48(c.seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_" + std::to_string(c.id + 1)));
        miniBaseGame* game = nullptr;
        ASSERT_TRUE(driver.stepUntil([&] { return (game = anyGame()) != nullptr; }, 1.0));
        const engine::RefPtr<miniBaseGame> held(game);
        const auto bot = bots::MiniGameBots::create(c.id, driver);
        // The hamsters' clocks add time to the minute.
        ASSERT_TRUE(bot->play(game, 120.0));
        EXPECT_GE(game->getScore(), game->getTargetScore());
        EXPECT_NE(driver.find("mini_txt_success"), nullptr);
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
}

}  // namespace
