/*
 * Checks the jewel matching on boards laid by hand: swaps, lines, stripes, cascades, the search
 * for moves and the endings. A test writes its board as text, and the kind source hands those
 * digits to the first 64 jewels, then a scripted refill, then random kinds. From there the test
 * waits for a state, such as a board at rest or jewels marked for removal, and compares cells,
 * score, clock and sounds. Most waits stop at the first frame that fits, because the marks last
 * only until the refill.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bots/JewelsBot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/text/LabelAtlas.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameJewels.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniJewelShape.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::JewelsBot;
using minigame_test::MiniGameFixture;
using Cell = std::pair<int, int>;  // row, col
using Cells = std::set<Cell>;

// A board as the player sees it: the top row (7) first, one digit per kind.
// The background repeats the kinds 0 … 4 so that no two alike stand within
// two cells along a line (no line, no move); the features are 5s. `kBase`
// keeps one spare move in the top right, so that a refill is never found
// moveless.
using Rows = std::array<std::string, miniGameJewels::kSize>;

// The spare move is the 5 at row 6, column 5: dragged up to row 7 it joins the 5s in columns 6 and
// 7.
const Rows kBase = {
    "40123455",  //
    "23401534",  //
    "01234012",  //
    "34012340",  //
    "12340123",  //
    "40123401",  //
    "23401234",  //
    "01234012",  //
};

// The background alone, without the spare move: no move anywhere.
Rows moveless() {
    // The first two strings are rows 7 and 6, the ones that hold the 5s of the spare move; here
    // they carry on the repeating background instead.
    Rows rows = kBase;
    rows[0] = "40123401";
    rows[1] = "23401234";
    return rows;
}

// `base` with `fives` turned into 5s.
Rows withFives(const Cells& fives, Rows base = kBase) {
    // Row 0 is the bottom of the board but the last string, hence 7 - row: cell {0, 3} becomes
    // base[7][3]. The board is taken by value, so `kBase` itself stays as it is.
    for (const auto& [row, col] : fives)
        base[static_cast<std::size_t>(7 - row)][static_cast<std::size_t>(col)] = '5';
    return base;
}

// Adds to the shared fixture a way to lay a known board, to drag between cells and to read the
// board back in the same text form it was laid in.
class MiniGameJewelsTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the jewel matching from the list up to
    // the start of play. With `rows` the first 64 jewels lay that board, the
    // next ones take the kinds of `then`, and the rest are random.
    void open(long seed, const Rows* rows = nullptr, std::vector<int> then = {}) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_1"));
        driver.stepSeconds(0.35);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(jewels(), nullptr);
        if (rows) {
            // The counters sit behind shared pointers because the lambda can't change what it
            // captured by value, and because copies of it would otherwise each count from zero.
            auto laid = std::make_shared<int>(0);
            auto next = std::make_shared<std::size_t>(0);
            // Must be set before the jewels are dealt, that is before the wait for play below; a
            // later source would find a random board already laid.
            jewels()->setKindSource([board = *rows, then, laid, next](int row, int col) {
                // The digit is looked up by cell, so the order in which the 64 cells are asked for
                // doesn't matter. The kinds of `then`, by contrast, are handed out in the order of
                // the calls, whatever the cell.
                if (*laid < 64) {
                    ++*laid;
                    return board[static_cast<std::size_t>(7 - row)][static_cast<std::size_t>(col)] -
                           '0';
                }
                if (*next < then.size()) return then[(*next)++];
                return miniGameUtils::getRandomInt(0, 5);
            });
        }
        ASSERT_TRUE(
            driver.stepUntil([&] { return jewels()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    // The dummy audio driver never finishes a sound: 64 landing clicks fill
    // every channel. Freed before counting a sound.
    static void freeChannels() { engine::AudioEngine::getInstance().stopAllEffects(); }
    void close() {
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
    miniGameJewels* jewels() const { return driver.find<miniGameJewels>("miniGameJewels"); }
    // May be null while a cell is empty, which is why the helpers below test the pointer before
    // they use it.
    miniJewelShape* at(int row, int col) const { return jewels()->jewelAt(row, col); }
    engine::Vec2 onScreen(int row, int col) const {
        return jewels()->getJewelBox()->convertToWorldSpace(jewels()->positionOfItem(row, col));
    }
    // Every cell filled, nothing marked or moving, touches taken.
    bool rests() const {
        // The touch flag alone isn't enough for a test that compares cells: a jewel could still be
        // marked or have an action running. The null check has to come first in the condition, as
        // the other two read the jewel.
        if (!jewels()->isTouchEnable()) return false;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (!at(row, col) || at(row, col)->getIsNeedRemove() ||
                    at(row, col)->getNumberOfRunningActions() > 0)
                    return false;
        return true;
    }
    void settle() {
        ASSERT_TRUE(driver.stepUntil([&] { return rests(); }, 5.0));
    }
    Rows kinds() const {
        // Strings grow by one character per column, left to right, and an empty cell shows as a
        // dot, so a board with holes can't equal a laid one.
        Rows out;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                out[static_cast<std::size_t>(7 - row)] +=
                    at(row, col) ? static_cast<char>('0' + at(row, col)->getImgIndex()) : '.';
        return out;
    }
    Cells marked() const {
        Cells out;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (at(row, col) && at(row, col)->getIsNeedRemove()) out.insert({row, col});
        return out;
    }
    bool anyMarked() const { return !marked().empty(); }
    // Finger down on one jewel, over to the neighbour cell, up.
    void drag(const Cell& from, const Cell& to) {
        ASSERT_TRUE(driver.touchDown(onScreen(from.first, from.second)));
        ASSERT_TRUE(driver.touchMove(onScreen(to.first, to.second)));
        ASSERT_TRUE(driver.touchUp(onScreen(to.first, to.second)));
    }
    // Steps until the next refill has scored, and tells how much (the cascade may go on).
    int nextRefillScore() {
        const int before = jewels()->getScore();
        // Has to be EXPECT, since ASSERT can't be used in a function that returns a value. If no
        // score comes within three seconds the check fails and the result is 0.
        EXPECT_TRUE(driver.stepUntil([&] { return jewels()->getScore() != before; }, 3.0));
        return jewels()->getScore() - before;
    }
    int gameOverScreens() const {
        int n = 0;
        // Counts every child of that name instead of finding one, so that a second end screen laid
        // over the first would show.
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            n += child->getName() == "miniGameOverScene";
        return n;
    }
};

TEST_F(MiniGameJewelsTest, TheBoardDropsInFromAboveAndRestsWithTheLaidKinds) {
    open(1, &kBase);
    miniGameJewels* game = jewels();
    // Taken before the first frame of the fall, so that the clicks of the landing are all counted
    // on top of it.
    const int clicks = played("mini_se_move");
    driver.stepFrames(1);
    // Just after the start every jewel is still about half a view above its cell.
    EXPECT_GT(at(0, 0)->getPositionY(),
              game->positionOfItem(0, 0).y + game->getViewSize().height * 0.45f);
    EXPECT_FALSE(game->isTouchEnable()) << "no drag while they fall";
    settle();
    EXPECT_EQ(kinds(), kBase);
    EXPECT_EQ(at(0, 0)->getName(), "mini_jw_icon_0_n");
    EXPECT_GT(played("mini_se_move"), clicks) << "they land with a click";
    // The board sits centred in the box; the first cell 35 in from the margin.
    EXPECT_FLOAT_EQ(game->positionOfItem(0, 0).x, game->getBoardLeft() + 35.0f);
    // Cells are 72 apart and a jewel takes up to 70, so the whole board measures 7 * 72 + 70 =
    // 574, the width used below.
    EXPECT_FLOAT_EQ(game->positionOfItem(7, 7).y - game->positionOfItem(0, 0).y, 7 * 72.0f);
    EXPECT_FLOAT_EQ(game->getBoardLeft(),
                    (game->getJewelBox()->getContentSize().width - 574.0f) * 0.5f);
    // The pictures fit the board: the box holds it, a jewel stays inside its cell.
    EXPECT_GE(game->getJewelBox()->getContentSize().width, 574.0f);
    EXPECT_GE(game->getJewelBox()->getContentSize().height, 574.0f);
    EXPECT_LE(at(0, 0)->getContentSize().width, 70.0f);
    EXPECT_LE(at(0, 0)->getContentSize().height, 70.0f);
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(MiniGameJewelsTest, ASwapThatMakesNoLineSlidesBackAndCostsNothing) {
    open(2, &kBase);
    settle();
    miniGameJewels* game = jewels();
    miniJewelShape* left = at(0, 3);
    miniJewelShape* right = at(0, 4);
    // Clock and time are read together, so that the check at the end can tell the seconds that
    // simply passed from a penalty.
    const float time = game->getTimerBar()->getCurTime();
    const double start = now();
    drag({0, 3}, {0, 4});
    // Long enough for the two to come within 8 units of each other's cells, and short enough that
    // they haven't slid back yet.
    driver.stepFrames(11);
    EXPECT_NEAR(left->getPositionX(), game->positionOfItem(0, 4).x, 8.0f) << "over";
    EXPECT_NEAR(right->getPositionX(), game->positionOfItem(0, 3).x, 8.0f);
    // While they move, another drag (the spare move) is refused.
    drag({6, 5}, {7, 5});
    driver.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(left->getPositionX(), game->positionOfItem(0, 3).x) << "and back";
    EXPECT_EQ(at(0, 3), left);
    EXPECT_EQ(at(0, 4), right);
    EXPECT_EQ(kinds(), kBase);
    EXPECT_TRUE(rests());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_NEAR(game->getTimerBar()->getCurTime(), time - static_cast<float>(now() - start), 0.001f)
        << "no time lost";

    // Drags off the board's edges and a wobble inside the jewel's own square
    // move nothing.
    ASSERT_TRUE(driver.touchDown(onScreen(7, 0)));
    // Ten units each way stay within the jewel's square. The move after it goes a full cell up
    // from row 7, where there is no row 8 to swap with.
    ASSERT_TRUE(driver.touchMove(onScreen(7, 0) + engine::Vec2{10.0f, 10.0f}));
    ASSERT_TRUE(driver.touchMove(onScreen(7, 0) + engine::Vec2{0.0f, 72.0f}));
    ASSERT_TRUE(driver.touchUp(onScreen(7, 0) + engine::Vec2{0.0f, 72.0f}));
    drag({0, 0}, {-1, 0});
    driver.stepSeconds(0.5);
    EXPECT_EQ(kinds(), kBase);
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(MiniGameJewelsTest, ASwapThatMakesALineStandsAndALongLineKeepsAStripeAlongTheSwap) {
    // `gone` lists the cells marked for removal. The cell of a new stripe isn't among them: its
    // jewel stays and only changes its look.
    struct Case {
        const char* what;
        Cells fives;
        Cell from, to;
        Cells gone;
        Cell special;  // {-1, -1}: none
        miniJewelShape::DisplayMode mode;
    };
    // In the second case the 5 at {2, 1} goes left into {2, 0} and completes rows 0 to 3 of column
    // 0. The swap ran across, so the stripe is horizontal although the line is upright. In the
    // last case the dragged jewel leaves the line and its partner enters it; the stripe still
    // lands on the cell inside the line.
    const Case cases[] = {
        {"three across, dragged left",
         {{0, 0}, {0, 1}, {0, 3}},
         {0, 3},
         {0, 2},
         {{0, 0}, {0, 1}, {0, 2}},
         {-1, -1},
         miniJewelShape::Plain},
        {"four upright, dragged across",
         {{0, 0}, {1, 0}, {3, 0}, {2, 1}},
         {2, 1},
         {2, 0},
         {{0, 0}, {1, 0}, {3, 0}},
         {2, 0},
         miniJewelShape::Horizontal},
        {"four across, dragged down",
         {{0, 0}, {0, 1}, {0, 3}, {1, 2}},
         {1, 2},
         {0, 2},
         {{0, 0}, {0, 1}, {0, 3}},
         {0, 2},
         miniJewelShape::Vertical},
        {"five across, dragged down",
         {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 2}},
         {1, 2},
         {0, 2},
         {{0, 0}, {0, 1}, {0, 3}, {0, 4}},
         {0, 2},
         miniJewelShape::Vertical},
        {"four across, the partner dragged up into it",
         {{0, 0}, {0, 1}, {0, 3}, {1, 2}},
         {0, 2},
         {1, 2},
         {{0, 0}, {0, 1}, {0, 3}},
         {0, 2},
         miniJewelShape::Vertical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows board = withFives(c.fives);
        open(3, &board);
        settle();
        // Remembered by pointer, because the kinds alone can't show that this very jewel now
        // stands in the target cell.
        miniJewelShape* moved = at(c.from.first, c.from.second);
        // Without this the clicks of the landing could still hold every channel, and the chime
        // would go uncounted.
        freeChannels();
        const int chimes = played("mini_se_bingo");
        drag(c.from, c.to);
        ASSERT_TRUE(driver.stepUntil([&] { return anyMarked(); }, 1.0));
        EXPECT_EQ(at(c.to.first, c.to.second), moved) << "the swap stood";
        EXPECT_EQ(marked(), c.gone);
        // The row of -1 marks the case without a stripe, which has no cell to look at.
        if (c.special.first >= 0) {
            miniJewelShape* stripe = at(c.special.first, c.special.second);
            EXPECT_EQ(stripe->getDisplayMode(), c.mode);
            EXPECT_FALSE(stripe->getIsNeedRemove());
            EXPECT_EQ(stripe->getName(),
                      miniFrameSprite::nodeName(miniJewelShape::frameName(5, c.mode)));
            EXPECT_EQ(played("mini_se_bingo") - chimes, 1);
        }
        // Three marked cells give 90 and four give 120; the kept stripe needs no refill and so
        // earns nothing here.
        EXPECT_EQ(nextRefillScore(), 30 * static_cast<int>(c.gone.size())) << "30 a refilled cell";
        close();
    }
}

TEST_F(MiniGameJewelsTest, ALongLineThatFallsIntoPlaceLeavesAnUprightStripeOnItsLastJewel) {
    struct Case {
        const char* what;
        Cells fives;
        Cell last;
    };
    const Case cases[] = {
        {"across: left to right", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0, 3}},
        {"upright: bottom to top", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows board = withFives(c.fives);
        open(4, &board);
        // No settle() first: the line is on the board from the start and is marked as soon as the
        // jewels have landed, so waiting for rest would run past it.
        ASSERT_TRUE(driver.stepUntil([&] { return anyMarked(); }, 2.0));
        Cells gone = c.fives;
        gone.erase(c.last);
        EXPECT_EQ(marked(), gone);
        // No swap gives a direction here, so the stripe is upright for both lines, the one across
        // and the one upright.
        EXPECT_EQ(at(c.last.first, c.last.second)->getDisplayMode(), miniJewelShape::Vertical);
        close();
    }
}

TEST_F(MiniGameJewelsTest, StripesClearTheirLineSetOffTheStripesTheyMeetAndAddThreeSecondsEach) {
    // Two stripes add six seconds: 50 becomes 56, while 57.5 would become 63.5 and is held at 60.
    for (const float clock : {50.0f, 57.5f}) {
        SCOPED_TRACE(clock);
        const Rows board = withFives({{0, 0}, {0, 1}, {0, 3}});
        open(5, &board);
        settle();
        miniGameJewels* game = jewels();
        // The first stripe is one of the three matched jewels and clears row 0. That row holds the
        // second stripe at column 6, which no line touches, so only the first can set it off.
        at(0, 0)->setDisplayMode(miniJewelShape::Horizontal);  // in the line
        at(0, 6)->setDisplayMode(miniJewelShape::Vertical);    // in its row
        game->getTimerBar()->setCurTime(clock);
        const double start = now();
        freeChannels();
        const int crosses = played("mini_se_cross");
        drag({0, 3}, {0, 2});
        ASSERT_TRUE(driver.stepUntil([&] { return anyMarked(); }, 1.0));
        Cells gone;
        // Row 0 and column 6 share the cell {0, 6}, so the set ends up with 8 + 8 - 1 = 15 cells,
        // the number scored below.
        for (int i = 0; i < 8; ++i) {
            gone.insert({0, i});
            gone.insert({i, 6});
        }
        EXPECT_EQ(marked(), gone) << "row 0, and column 6 through the stripe met there";
        const float elapsed = static_cast<float>(now() - start);
        if (clock < 54.0f)
            EXPECT_NEAR(game->getTimerBar()->getCurTime(), clock + 6.0f - elapsed, 0.001f);
        else  // full, less this frame's tick
            EXPECT_NEAR(game->getTimerBar()->getCurTime(), 60.0f - 1.0f / 60.0f, 0.001f)
                << "never past the minute";
        EXPECT_EQ(played("mini_se_cross") - crosses, 2);
        // Each beam is drawn as two halves: right and left for the row, down and up for the
        // column.
        for (const char* half :
             {"mini_jw_h_right", "mini_jw_h_left", "mini_jw_v_down", "mini_jw_v_up"})
            EXPECT_NE(driver.find(half), nullptr) << half;
        EXPECT_EQ(nextRefillScore(), 15 * 30);
        close();
    }
}

TEST_F(MiniGameJewelsTest, RemovedJewelsLetThoseAboveFallNewOnesDropInAndNewLinesCascade) {
    // Three 5s ready in column 0; the three jewels that refill it are 5s again.
    const Rows board = withFives({{0, 0}, {1, 0}, {2, 0}});
    open(6, &board, {5, 5, 5});
    miniGameJewels* game = jewels();
    ASSERT_TRUE(driver.stepUntil([&] { return anyMarked(); }, 2.0));
    // Kept before the fall, so that the check below can tell a jewel that moved down from a new
    // one of the same kind.
    miniJewelShape* const fourth = at(3, 0);
    EXPECT_EQ(nextRefillScore(), 90);
    EXPECT_EQ(at(0, 0), fourth) << "fallen by the three holes below it";
    std::string column;
    for (int row = 0; row < 8; ++row)
        column += static_cast<char>('0' + at(row, 0)->getImgIndex());
    // From the bottom up column 0 was 0, 2, 4, 1, 3, 0, 2, 4, and its first three became 5s. Once
    // those are gone 1, 3, 0, 2, 4 slide down to rows 0 to 4 and the three new 5s fill rows 5 to
    // 7.
    EXPECT_EQ(column, "13024555");
    EXPECT_GT(at(7, 0)->getPositionY(), game->positionOfItem(7, 0).y + 400.0f)
        << "a new jewel starts above the box";
    // 216 units down at 600 a second.
    driver.stepSeconds(0.3);
    EXPECT_GT(fourth->getPositionY(), game->positionOfItem(0, 0).y);
    driver.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(fourth->getPositionY(), game->positionOfItem(0, 0).y);
    // The new 5s make a line of their own, which scores at its refill.
    EXPECT_EQ(nextRefillScore(), 90);
    EXPECT_EQ(game->getScore(), 180);
}

TEST_F(MiniGameJewelsTest, ABoardWithoutAMoveIsClearedWholeAndItsRefillScoresNineteenTwenty) {
    // No move anywhere; the three 5s on top go, and their refill brings back
    // the background: still no move.
    const Rows board = withFives({{7, 0}, {7, 1}, {7, 2}}, moveless());
    // 4, 0, 1 are the first three digits of the background's top row, so the refill restores it
    // exactly.
    open(7, &board, {4, 0, 1});
    EXPECT_EQ(nextRefillScore(), 90);
    // No frame passes between the refill's score and this look at the marks, so they are seen
    // before the clearing. The 64 cells at 30 each make the 1920 below.
    EXPECT_EQ(marked().size(), 64u) << "the whole board goes at once";
    EXPECT_EQ(nextRefillScore(), 1920);
}

TEST_F(MiniGameJewelsTest, TheQuickMoveCheckFindsTheFourPatternsAndMissesGaps) {
    const Rows pure = moveless();
    open(8, &pure);
    settle();
    miniGameJewels* game = jewels();
    EXPECT_FALSE(game->isHaveMove()) << "the background has none";
    struct Case {
        const char* what;
        Cells fives;
        bool found;
    };
    // Each found pattern is one step short of a line: in the first, the 5 at {4, 4} drops to {3,
    // 4} beside columns 2 and 3. In the fourth, the 5 at {3, 3} rises into the gap between {4, 2}
    // and {4, 4}.
    const Case cases[] = {
        {"two across, the third up beyond", {{3, 2}, {3, 3}, {4, 4}}, true},
        {"two across, the third down beyond", {{3, 2}, {3, 3}, {2, 4}}, true},
        {"two across, the third up before", {{3, 3}, {3, 4}, {4, 2}}, true},
        {"one under a gap", {{3, 3}, {4, 2}, {4, 4}}, true},
        {"one over a gap", {{3, 3}, {2, 2}, {2, 4}}, true},
        {"two upright, the third beside below", {{3, 3}, {4, 3}, {2, 2}}, true},
        {"two upright, the third beside above", {{3, 3}, {4, 3}, {5, 4}}, true},
        {"a gap across (a real move, missed)", {{3, 2}, {3, 4}, {3, 5}}, false},
        {"a gap upright (a real move, missed)", {{2, 3}, {4, 3}, {5, 3}}, false},
        {"three apart", {{3, 0}, {3, 3}, {3, 6}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kinds are changed in place and no frame runs before they are put back, so the game
        // can't act on them and each case starts from the same board without a move.
        for (const Cell& cell : c.fives)
            at(cell.first, cell.second)->setImgIndex(5);
        EXPECT_EQ(game->isHaveMove(), c.found);
        for (const Cell& cell : c.fives)
            at(cell.first, cell.second)
                ->setImgIndex(pure[static_cast<std::size_t>(7 - cell.first)]
                                  [static_cast<std::size_t>(cell.second)] -
                              '0');
    }
}

TEST_F(MiniGameJewelsTest, AFingerHeldWhileTheCascadeTakesItsJewelMovesNothingLater) {
    const Rows board = withFives({{0, 0}, {0, 1}, {0, 3}});
    open(9, &board);
    settle();
    // The finger swaps (0, 3) into the line and stays down while it goes.
    ASSERT_TRUE(driver.touchDown(onScreen(0, 3)));
    ASSERT_TRUE(driver.touchMove(onScreen(0, 2)));
    ASSERT_TRUE(driver.stepUntil([&] { return anyMarked(); }, 1.0));
    // The finger is still down while the line goes, the jewels fall and the refill lands.
    settle();
    const Rows before = kinds();
    // Up from where the gone jewel last stood.
    ASSERT_TRUE(driver.touchMove(onScreen(1, 2)));
    driver.stepFrames(2);
    // A swap begun by this move would show after two frames as running actions or disabled
    // touches.
    EXPECT_TRUE(rests()) << "no swap began";
    EXPECT_EQ(kinds(), before);
    // A jewel that has been removed but is still held by a cell would have lost its parent, so
    // each cell is checked for one that belongs to the box.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            ASSERT_NE(at(row, col), nullptr);
            EXPECT_EQ(at(row, col)->getParent(), jewels()->getJewelBox()) << row << "," << col;
        }
    ASSERT_TRUE(driver.touchUp(onScreen(1, 2)));
}

TEST_F(MiniGameJewelsTest, AfterTheTimeRunsOutTheCascadeFinishesForNothingAndTheEndComesOnce) {
    const Rows board = withFives({{0, 0}, {0, 1}, {0, 3}});
    open(10, &board);
    settle();
    miniGameJewels* game = jewels();
    // Three frames' worth of time, less than the swap needs, so the clock runs out while the two
    // jewels are still sliding.
    game->getTimerBar()->setCurTime(0.05f);
    drag({0, 3}, {0, 2});
    ASSERT_TRUE(driver.stepUntil([&] { return game->getGameState() == MINI_GAME_OVER; }, 1.0));
    EXPECT_FALSE(anyMarked()) << "the swap is still sliding";
    driver.stepSeconds(3.0);
    // Column 0 held a 2 in row 1 of the laid board; it has come down by one into the place of the
    // removed 5.
    EXPECT_EQ(at(0, 0)->getImgIndex(), 2) << "the line went and the jewels above fell";
    EXPECT_TRUE(rests());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(driver.find<engine::LabelAtlas>("mini_score_label")->getString(), "0");
    EXPECT_EQ(countLogged("minigame 0: score 0 target 3900 failed"), 1);
    EXPECT_EQ(gameOverScreens(), 1);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

TEST_F(MiniGameJewelsTest, TheBotReachesTheTargetInTheMinuteAndAnIdlePlayerFallsShort) {
    open(11);
    miniGameJewels* game = jewels();
    // Keeps the game readable through the raw pointer after the bot's play, whatever the scene
    // does with it.
    const engine::RefPtr<miniGameJewels> held(game);
    JewelsBot bot(driver);
    // Stripes add time, so the minute may last longer.
    ASSERT_TRUE(bot.play(game, 120.0));
    EXPECT_GE(game->getScore(), 3900);
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_TRUE(
        logged("minigame 0: score " + std::to_string(game->getScore()) + " target 3900 success"));
    EXPECT_EQ(stored(miniGameJewels::kGameId), std::to_string(game->getScore()));
    // The result comes some time after the end of play, so the test steps on until it is there. It
    // must hold a single 1, for the win.
    ASSERT_TRUE(driver.stepUntil([&] { return !results.empty(); }, 5.0));
    EXPECT_EQ(results, std::vector<int>{1});
    close();

    results.clear();
    open(11);
    driver.stepSeconds(61.0);
    EXPECT_EQ(jewels()->getGameState(), MINI_GAME_OVER);
    // Less than the target and not zero, since a random board may form lines of its own while
    // nobody plays.
    EXPECT_LT(jewels()->getScore(), 3900);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
