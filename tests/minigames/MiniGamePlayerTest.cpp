/*
 * Lets the automatic player run mini-games through to the confirmation and checks the outcome it
 * records and the codes the host receives. A test opens a screen, builds a player on the same
 * driver and calls step once per frame until it returns false, meaning that the player is done or
 * has nothing to wait for. All but the last test use shell games and a shell bot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bots/MiniGamePlayer.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::MiniGamePlayer;
using testing_support::TestDriver;

class MiniGamePlayerTest : public minigame_test::MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (!IsSkipped()) playShells();
    }
    // Steps until the player is done; false when `seconds` passed first.
    bool playOut(MiniGamePlayer& player, double seconds) {
        // The condition itself does the work: each evaluation hands the player one frame.
        return driver.stepUntil([&] { return !player.step(TestDriver::kFrame); }, seconds);
    }
};

TEST_F(MiniGamePlayerTest, TheSlotMachineIsSpunItsGameWonAndTheGameOverConfirmed) {
    // A fixed seed makes the slot's start position, and so the game it stops on, the same in each
    // run.
    srand48(3);
    openSlot();
    MiniGamePlayer player(driver, MiniGamePlayer::Mode::Win);
    player.setBotMaker(shellBot);
    ASSERT_TRUE(playOut(player, 150.0)) << player.where();
    ASSERT_TRUE(player.getOutcome().has_value());
    EXPECT_TRUE(player.getOutcome()->success);
    EXPECT_GE(player.getOutcome()->score, player.getOutcome()->target);
    // The win is told once the unlock has played, then the close.
    EXPECT_EQ(results, (std::vector<int>{1, -1}));
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(driver.isTouchDown());
}

TEST_F(MiniGamePlayerTest, AnIdlePlayerLetsTheTimeRunOutAndStillConfirms) {
    openGame(0);
    MiniGamePlayer player(driver, MiniGamePlayer::Mode::Idle);
    player.setBotMaker(shellBot);
    ASSERT_TRUE(playOut(player, 90.0)) << player.where();
    ASSERT_TRUE(player.getOutcome().has_value());
    EXPECT_FALSE(player.getOutcome()->success);
    EXPECT_EQ(player.getOutcome()->score, 0);
    // A loss is told only on OK, so the single -1 proves that the idle player pressed it after the
    // 60 s clock ran out.
    EXPECT_EQ(results, std::vector<int>{-1});
    EXPECT_FALSE(overlayOpen());
}

TEST_F(MiniGamePlayerTest, MiniGamesAboutToOpenAreWaitedFor) {
    MiniGamePlayer gaveUp(driver, MiniGamePlayer::Mode::Win);
    gaveUp.setBotMaker(shellBot);
    EXPECT_FALSE(gaveUp.step(TestDriver::kFrame)) << "nothing open, nothing to wait for";

    MiniGamePlayer waiting(driver, MiniGamePlayer::Mode::Win, true);
    waiting.setBotMaker(shellBot);
    // With waiting switched on, step must keep returning true while nothing is open, where the
    // first player gave up at once.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(waiting.step(TestDriver::kFrame));
        driver.stepFrames(1);
    }
    EXPECT_EQ(waiting.where(), "mini-games opening");
    srand48(3);
    openSlot();
    ASSERT_TRUE(playOut(waiting, 150.0)) << waiting.where();
    EXPECT_TRUE(waiting.getOutcome().has_value());
}

// The air jump starts its clock only at the first touch: the idle player's
// one tap starts it, so the round still ends, in a loss.
class MiniGamePlayerOnGamesTest : public minigame_test::MiniGameFixture {};

TEST_F(MiniGamePlayerOnGamesTest, AnIdlePlayerStillEndsAGameThatWaitsForItsFirstTouch) {
    // This fixture installs no shells, so the game opened here is a real one.
    openGame(3);
    MiniGamePlayer player(driver, MiniGamePlayer::Mode::Idle);
    ASSERT_TRUE(driver.stepUntil([&] { return !player.step(TestDriver::kFrame); }, 90.0))
        << player.where();
    ASSERT_TRUE(player.getOutcome().has_value());
    EXPECT_FALSE(player.getOutcome()->success);
    EXPECT_EQ(results, std::vector<int>{-1});
}

}  // namespace
