/*
 * Plays the hamster whack through simulated frames and touches, and checks its spawn timing, tap
 * rules, effects and endings. The fixture tests seed the generator, open the game from the list
 * and wait until play has begun; then they step the driver and read the results off the live game
 * object. The seed has to be set before the game opens, or its random draws would differ from run
 * to run. The spawn delay is sampled without any scene, through a static call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bots/HamsterBot.h"
#include "minigames/miniGameHamster.h"
#include "minigames/miniHamsterObj.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::HamsterBot;
using minigame_test::MiniGameFixture;

class MiniGameHamsterTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the hamster whack from the list, up
    // to the start of play.
    void open(long seed) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_2"));
        driver.stepSeconds(0.35);
        ASSERT_NE(hamster(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return hamster()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    // Looks the game up by node name at each call, so after a close and a second open it yields
    // the new game, not the old one.
    miniGameHamster* hamster() const { return driver.find<miniGameHamster>("miniGameHamster"); }
    // A pop-up's position is in the hole layer's space, while the driver touches in world space,
    // so a tap has to go through this conversion.
    engine::Vec2 onScreen(const miniHamsterObj* obj) const {
        return hamster()->getHoleLayer()->convertToWorldSpace(obj->getPosition());
    }
    void tapAt(const engine::Vec2& at) {
        ASSERT_TRUE(driver.touchDown(at));
        ASSERT_TRUE(driver.touchUp(at));
    }
};

TEST(MiniGameHamsterRules, TheWaitBetweenSpawnsShrinksWithTheSpeed) {
    struct Case {
        int speed;
        float low, high;
    };
    const Case cases[] = {{0, 0.8f, 2.0f}, {50, 0.55f, 1.25f}, {100, 0.3f, 0.5f}};
    srand48(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The starting values lie outside the expected ranges, so the first draw replaces both.
        float lowest = 10.0f, highest = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const float delay = miniGameHamster::drawSpawnDelay(c.speed);
            lowest = std::min(lowest, delay);
            highest = std::max(highest, delay);
        }
        // At speed 50 both bounds lie halfway between those of 0 and 100: (0.8 + 0.3) / 2 = 0.55
        // and (2.0 + 0.5) / 2 = 1.25. The tolerance allows for 2000 draws that come close to a
        // bound without touching it.
        EXPECT_NEAR(lowest, c.low, 0.011f);
        EXPECT_NEAR(highest, c.high, 0.011f);
    }
}

TEST_F(MiniGameHamsterTest, SpawnsGrowBusierAndKeepBombsAndClocksOutOfTheFirstSeconds) {
    open(21);
    std::set<const miniHamsterObj*> seen;
    // Held, so that no later pop-up takes a gone one's address.
    std::vector<engine::RefPtr<miniHamsterObj>> kept;
    int earlyHazards = 0, doublesBefore20 = 0, doublesAfter20 = 0, occupiedHoles = 0;
    while (hamster()->getGameState() == MINI_GAME_PLAYING) {
        // One frame at a time, so that two pop-ups first seen together count as a double and not
        // as two spawns of a longer step.
        driver.stepFrames(1);
        const float t = hamster()->getElapsed();
        int fresh = 0;
        std::set<int> holes;
        for (const auto& obj : hamster()->getObjs()) {
            // Column plus three times the row gives each hole of a three-column grid its own
            // number. The set starts empty each frame, so a failed insert means that two pop-ups
            // share a hole at this moment.
            occupiedHoles += !holes.insert(obj->getHoleCol() + 3 * obj->getHoleRow()).second;
            if (!seen.insert(obj.get()).second) continue;
            kept.push_back(obj);
            ++fresh;
            // Kinds 0 and 1 are the clock and the bomb; the points start at kind 2.
            if (t < 5.0f && obj->getObjType() < 2) ++earlyHazards;
        }
        if (fresh > 1) (t <= 20.0f ? doublesBefore20 : doublesAfter20) += 1;
    }
    EXPECT_EQ(earlyHazards, 0);
    EXPECT_EQ(doublesBefore20, 0);
    EXPECT_GT(doublesAfter20, 0);
    EXPECT_EQ(occupiedHoles, 0) << "one pop-up a hole";
    EXPECT_GT(seen.size(), 60u);
    EXPECT_EQ(hamster()->getSpeedVal(), 100);
}

TEST_F(MiniGameHamsterTest, OnlyAMostlyRaisedPopUpTakesATapAndTapsLockForATenth) {
    open(22);
    ASSERT_TRUE(driver.stepUntil([&] { return !hamster()->getObjs().empty(); }, 3.0));
    const engine::RefPtr<miniHamsterObj> obj = hamster()->getObjs().front();
    ASSERT_GT(obj->getPosition().distance(obj->getUpPos()), 60.0f);
    tapAt(onScreen(obj.get()));
    EXPECT_EQ(obj->getState(), miniHamsterObj::Up) << "still rising: no hit";
    EXPECT_EQ(hamster()->getScore(), 0);

    ASSERT_TRUE(driver.stepUntil(
        [&] { return obj->getPosition().distance(obj->getUpPos()) < 30.0f; }, 2.0));
    // This tap hits nothing but still starts the lock, so the next one, two frames later, is
    // refused although the pop-up is now high enough.
    tapAt(hamster()->getHoleLayer()->convertToWorldSpace({600.0f, 620.0f}));  // beside it
    driver.stepFrames(2);
    tapAt(onScreen(obj.get()));
    EXPECT_EQ(obj->getState(), miniHamsterObj::Up) << "within 0.1 s of the last tap";
    driver.stepSeconds(0.1);
    tapAt(onScreen(obj.get()));
    EXPECT_EQ(obj->getState(), miniHamsterObj::Gone);
}

TEST_F(MiniGameHamsterTest, EachKindHasItsEffect) {
    open(23);
    miniGameHamster* game = hamster();
    struct Case {
        int kind;
        int points;
        float seconds;  // change of the clock
        const char* sound;
    };
    const Case cases[] = {
        {0, 0, 3.0f, "mini_se_bingo"},   {1, 0, -3.0f, "mini_se_explode"},
        {2, 10, 0.0f, "mini_se_bubble"}, {5, 10, 0.0f, "mini_se_bubble"},
        {6, 20, 0.0f, "mini_se_bubble"}, {7, 20, 0.0f, "mini_se_bubble"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        game->getTimerBar()->setCurTime(30.0f);
        const int score = game->getScore();
        const int sounds = played(c.sound);
        miniHamsterObj* obj = miniHamsterObj::create(c.kind, 1, 1);
        // The handler is called directly, so neither the pop-up's height nor the tap lock plays a
        // part. Score and sound count are compared with their values just before, since both add
        // up over the cases.
        game->onClickedHamsterObj(obj);
        EXPECT_EQ(game->getScore() - score, c.points);
        EXPECT_FLOAT_EQ(game->getTimerBar()->getCurTime(), 30.0f + c.seconds);
        EXPECT_EQ(played(c.sound), sounds + 1);
    }
    game->getTimerBar()->setCurTime(59.0f);
    game->onClickedHamsterObj(miniHamsterObj::create(0, 0, 0));
    EXPECT_FLOAT_EQ(game->getTimerBar()->getCurTime(), 60.0f) << "capped at the full minute";
    // 2 - 3 would be -1, but the clock stops at 0. The game notices the empty clock in the next
    // frame, hence the step before its state is read.
    game->getTimerBar()->setCurTime(2.0f);
    game->onClickedHamsterObj(miniHamsterObj::create(1, 0, 0));
    EXPECT_FLOAT_EQ(game->getTimerBar()->getCurTime(), 0.0f);
    driver.stepFrames(1);
    EXPECT_EQ(game->getGameState(), MINI_GAME_OVER) << "a bomb can end the game";
}

TEST_F(MiniGameHamsterTest, TheBotWinsWithoutEndlessClocksAndAnIdlePlayerLoses) {
    open(24);
    miniGameHamster* game = hamster();
    // The reference keeps the game object alive through the bot's play, so that the raw pointer
    // can still be read afterwards.
    const engine::RefPtr<miniGameHamster> held(game);
    HamsterBot bot(driver);
    ASSERT_TRUE(bot.play(game, 120.0));
    EXPECT_GE(game->getScore(), 900);
    EXPECT_LT(game->getElapsed(), 90.0f) << "no clocks once past the target";
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_EQ(stored(miniGameHamster::kGameId), std::to_string(game->getScore()));
    shared->closeMiniGames();
    driver.stepFrames(1);

    // The same seed again, now without a tap: 61 seconds outlast the full minute, and no clock is
    // hit to lengthen it.
    open(24);
    driver.stepSeconds(61.0);
    EXPECT_EQ(hamster()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(hamster()->getScore(), 0);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
