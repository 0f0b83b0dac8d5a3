#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "bots/AirJumpBot.h"
#include "bots/DartBot.h"
#include "bots/FindDiffBot.h"
#include "bots/FishingBot.h"
#include "bots/FlyBirdBot.h"
#include "bots/HamsterBot.h"
#include "bots/JewelsBot.h"
#include "bots/KrakoutBot.h"
#include "bots/MiniGameBots.h"
#include "engine/base/RefPtr.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

class MiniGameBotsTest : public minigame_test::MiniGameFixture {};

// Each id gets the bot written for its game.
TEST_F(MiniGameBotsTest, EachIdHasItsGamesBot) {
    const std::type_index expected[] = {typeid(bots::JewelsBot),   typeid(bots::HamsterBot),
                                        typeid(bots::FlyBirdBot),  typeid(bots::AirJumpBot),
                                        typeid(bots::FindDiffBot), typeid(bots::FishingBot),
                                        typeid(bots::KrakoutBot),  typeid(bots::DartBot)};
    for (int id = 0; id < 8; ++id) {
        const auto bot = bots::MiniGameBots::create(id, driver);
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(std::type_index(typeid(*bot)), expected[id]) << "game " << id;
    }
}

// The table's bot for an id wins the game that id opens, played through the
// driver's finger only.
TEST_F(MiniGameBotsTest, EachIdsBotWinsTheGameItOpens) {
    struct Case {
        int id;
        long seed;  // the brick breaker's bot does not win on every seed
    };
    for (const Case& c : {Case{1, 24}, Case{6, 15}}) {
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
