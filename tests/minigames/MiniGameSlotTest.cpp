/*
 * Checks which icon the slot machine shows in the middle, where a spin stops and which game then
 * opens. Eight icons 280 apart make a turn of 2240, and the reel position divided by 280 gives the
 * steps turned. The middle icon is (8 - steps) % 8, because the reel moves downward. The start
 * comes from the seeded random generator, a press spins the reel, and the stopped icon pulses
 * before its game opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/nodes/Sprite.h"
#include "minigames/miniGameSelSlot.h"
#include "tests/minigames/MiniGameFixture.h"
#include "tests/minigames/miniGameShell.h"

namespace {

using minigame_test::MiniGameFixture;

class MiniGameSlotTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (!IsSkipped()) playShells();
    }
    // Searched anew on each call, so it turns null once a game has replaced the slot machine;
    // middleIcon must be called before that.
    miniGameSelSlot* slot() const { return driver.find<miniGameSelSlot>("miniGameSelSlot"); }
    // The icon whose centre is in the middle of the window.
    int middleIcon() const {
        for (engine::Sprite* icon : slot()->getIcons())
            if (std::fabs(icon->getPositionY() - 200.0f) < 0.5f) return icon->getTag();
        return -1;
    }
};

TEST_F(MiniGameSlotTest, EachStartPositionSpinsToTheIconThatStopsInTheMiddle) {
    std::map<int, int> openedByStart;
    // Seeds until each of the eight start positions has come up.
    for (long seed = 1; openedByStart.size() < 8 && seed < 400; ++seed) {
        srand48(seed);
        results.clear();
        openSlot();
        const int start = static_cast<int>(slot()->getReelPos() / 280.0f);
        // A start already covered is closed without a spin, which would cost over 8 s of simulated
        // time, and the next seed draws again.
        if (openedByStart.count(start)) {
            shared->closeMiniGames();
            continue;
        }
        SCOPED_TRACE(start);
        EXPECT_EQ(middleIcon(), (8 - start) % 8) << "laid out for the start";
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_btn_start"));
        const double pressed = now();
        ASSERT_TRUE(driver.stepUntil(
            [&] { return slot()->getSlotState() == miniGameSelSlot::Stopped; }, 15.0));
        const float stop = slot()->getReelPos();
        // 11200 is 40 steps, or five full turns. Multiples of 280 of this size are exact in a
        // float, so the remainder can be compared with 0.
        EXPECT_GE(stop, 11200.0f);
        EXPECT_EQ(std::fmod(stop, 280.0f), 0.0f) << "exactly on an icon";
        EXPECT_FLOAT_EQ(slot()->getReelSpeed(), 100.0f);
        EXPECT_GT(now() - pressed, 8.0);
        EXPECT_LT(now() - pressed, 11.0);
        const int middle = middleIcon();
        EXPECT_EQ(slot()->getTagGame(), middle);
        EXPECT_GT(
            slot()->getIcons().at(static_cast<std::size_t>(middle))->getNumberOfRunningActions(),
            0u)
            << "it pulses";
        EXPECT_EQ(anyGame(), nullptr) << "the icon pulses first";
        ASSERT_TRUE(driver.stepUntil([&] { return anyGame() != nullptr; }, 1.7));
        EXPECT_EQ(anyGame()->getGameIndex(), middle) << "the middle icon's game opens";
        EXPECT_EQ(slot(), nullptr);
        openedByStart[start] = middle;
        shared->closeMiniGames();
    }
    ASSERT_EQ(openedByStart.size(), 8u);
    std::set<int> games;
    for (const auto& [start, opened] : openedByStart) {
        games.insert(opened);
        // Start 3 opens game (3 + 7) % 8 = 2. The shift by 7 sends eight starts to eight different
        // games.
        EXPECT_EQ(opened, (start + 7) % 8) << "start " << start;
    }
    EXPECT_EQ(games.size(), 8u) << "every game can be won at a steady 60 Hz";
}

TEST_F(MiniGameSlotTest, TheReelTurnsDownwardAndWrapsAsItsPositionGrows) {
    openSlot();
    slot()->updateSlotIconsView(0.0f);
    EXPECT_EQ(middleIcon(), 0);
    slot()->updateSlotIconsView(280.0f);
    EXPECT_EQ(middleIcon(), 7);
    // This is 42 steps; the five turns take out 40, and the 2 left over give icon 6.
    slot()->updateSlotIconsView(2240.0f * 5 + 560.0f);
    EXPECT_EQ(middleIcon(), 6);
    for (engine::Sprite* icon : slot()->getIcons()) {
        EXPECT_GE(icon->getPositionY(), -1120.0f);
        EXPECT_LE(icon->getPositionY(), 1120.0f);
    }
    shared->closeMiniGames();
}

TEST_F(MiniGameSlotTest, WinningTheSlotGameReportsOneThenMinusOne) {
    srand48(11);
    openSlot();
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_btn_start"));
    // Spin, pulse and countdown take at most about 11 + 1.7 + 2.8 = 15.5 s, just within the limit.
    ASSERT_TRUE(driver.stepUntil([&] { return game() && game()->getGameState() == 1; }, 16.0));
    winShell();
    driver.stepSeconds(4.4);
    ASSERT_TRUE(driver.tap("mini_btn_ok"));
    EXPECT_EQ(results, (std::vector<int>{1, -1}));
    EXPECT_EQ(screen->backKeys, 0);
}

}  // namespace
