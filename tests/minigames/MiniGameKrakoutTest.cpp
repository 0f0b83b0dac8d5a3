/*
 * Checks the brick breaker at two levels: its rules for collisions, layouts and tilt as plain
 * calls without a scene, and its play through the fixture. The fixture tests open the game from
 * the list, let the wall grow in and usually launch the ball with a tap. Many then place the ball
 * or break bricks by hand to reach one exact situation in a frame or two. Others hand the whole
 * minute to a bot or leave the game idle. Tests that open several games close each one and step a
 * frame before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bots/KrakoutBot.h"
#include "engine/scene/Director.h"
#include "minigames/miniBrickObj.h"
#include "minigames/miniGameKrakout.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniKrakoutBallObj.h"
#include "minigames/miniTiltFilter.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::KrakoutBot;
using minigame_test::MiniGameFixture;

class MiniGameKrakoutTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the brick breaker from the list, up to
    // the start of play.
    void open(long seed) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_7"));
        driver.stepSeconds(0.35);
        ASSERT_NE(krakout(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return krakout()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
        driver.stepSeconds(0.35);  // the bricks grow in
    }
    miniGameKrakout* krakout() const { return driver.find<miniGameKrakout>("miniGameKrakout"); }
    // The first of the balls in play. There has to be one: front() on an empty list is undefined,
    // so this is no use once the last ball is lost.
    miniKrakoutBallObj* ball() const { return krakout()->getBalls().front().get(); }
    // Launches the first ball straight up with a tap above it.
    void launch() {
        // Offsets are added in the play box's space and converted afterwards. A point straight
        // above the ball gives an angle of 90 degrees, whatever the ball's place.
        const engine::Vec2 at = krakout()->getPlayBox()->convertToWorldSpace(
            ball()->getPosition() + engine::Vec2{0.0f, 200.0f});
        ASSERT_TRUE(driver.touchDown(at));
        ASSERT_TRUE(driver.touchUp(at));
    }
    int gameOverScreens() const {
        int n = 0;
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            n += child->getName() == "miniGameOverScene";
        return n;
    }
    // Draws one frame of exactly this length, which lets a test use a long frame or one of zero
    // length.
    static void frame(float dt) { engine::Director::getInstance()->drawFrame(dt); }
};

TEST(MiniGameKrakoutRules, ABallMeetsTheRectangleSideNearestToWhereItCameFrom) {
    // With the radius of 10 used below, the ball's centre hits within x 90 … 160 and y 90 … 135.
    // That is why 158 is a hit and 161 is not.
    const engine::Rect brick{100.0f, 100.0f, 50.0f, 25.0f};  // x 100 … 150, y 100 … 125
    struct Case {
        const char* what;
        engine::Vec2 p, move;
        bool hit;
        engine::Vec2 normal, contact;
    };
    // `p` is the centre after the step and `move` the step itself: {120, 133} with {0, -5} came
    // down from y 138. In the corner cases the centre is 8 beyond both sides, so only the order of
    // the sides decides, and the contact is the corner itself.
    const Case cases[] = {
        {"from above", {120, 133}, {0, -5}, true, {0, 1}, {120, 125}},
        {"from the right", {158, 110}, {-5, 0}, true, {1, 0}, {150, 110}},
        {"from the left", {92, 110}, {5, 0}, true, {-1, 0}, {100, 110}},
        {"from below", {120, 92}, {0, 5}, true, {0, -1}, {120, 100}},
        {"corner, top wins the tie with the right", {158, 133}, {4, 4}, true, {0, 1}, {150, 125}},
        {"corner, right wins the tie with the bottom",
         {158, 92},
         {4, -4},
         true,
         {1, 0},
         {150, 100}},
        {"just beyond the grown rectangle", {161, 110}, {-5, 0}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with values that no case expects, so that a hit which leaves them unset fails.
        engine::Vec2 contact{-1, -1}, normal{-1, -1};
        ASSERT_EQ(miniGameKrakout::checkRectCollid(brick, c.p, 10.0f, c.move, contact, normal),
                  c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(normal, c.normal);
        EXPECT_NEAR(contact.x, c.contact.x, 1e-3);
        EXPECT_NEAR(contact.y, c.contact.y, 1e-3);
    }
}

TEST(MiniGameKrakoutRules, TheFourLayoutsHoldTheirBricksAndIron) {
    // Both lists are indexed by layout. The iron bricks are part of the first count, and layout 1
    // has none.
    const int bricks[] = {92, 140, 92, 98}, iron[] = {4, 0, 10, 12};
    for (int layout = 0; layout < miniGameKrakout::kLayoutCount; ++layout) {
        int n = 0, irons = 0;
        for (int row = 0; row < miniGameKrakout::kRows; ++row)
            for (int column = 0; column < miniGameKrakout::kColumns; ++column) {
                const int type = miniGameKrakout::layoutCell(layout, row, column);
                // A cell of 0 is empty; any positive type is a brick.
                n += type > 0;
                irons += type == miniBrickObj::kIron;
            }
        EXPECT_EQ(n, bricks[layout]) << "layout " << layout;
        EXPECT_EQ(irons, iron[layout]) << "layout " << layout;
    }
    EXPECT_EQ(miniGameKrakout::cellPosition(0, 0), (engine::Vec2{45.0f, 747.5f}));
    // Cells are 50 wide and 25 tall: 45 + 11 * 50 = 595 across and 747.5 - 15 * 25 = 372.5 down.
    // Row 0 is at the top.
    EXPECT_EQ(miniGameKrakout::cellPosition(15, 11), (engine::Vec2{595.0f, 372.5f}));
}

TEST(MiniGameKrakoutRules, TiltSteersPastADeadZoneAndIgnoresSmallChanges) {
    miniTiltFilter filter(40.0f);
    const double g = 1.0 / 57.29578;  // one degree of tilt, in g
    struct Step {
        const char* what;
        double degrees;
        bool active;
        float tilt;
    };
    // All steps go through one filter, so their order matters: each reading is measured against
    // the one last accepted. Full tilt is 40 degrees, so 20 gives 0.5, and 60 would give 1.5 but
    // is held at 1. After the finger, -30 again is no change and leaves 0, while -33 is 3 degrees
    // away and gives -33 / 40 = -0.825.
    const Step steps[] = {
        {"half tilt right", 20, true, 0.5f},
        {"a wobble under 2 degrees is ignored", 21.5, true, 0.5f},
        {"beyond full tilt is full", 60, true, 1.0f},
        {"inside the dead zone", 3, true, 0.0f},
        {"left", -30, true, -0.75f},
        {"a finger down steers instead", -30, false, 0.0f},
        {"the same steady reading after the lift stays ignored", -30, true, 0.0f},
        {"until the hand moves 2 degrees", -33, true, -0.825f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        filter.onReading(s.degrees * g, s.active);
        EXPECT_NEAR(filter.getTilt(), s.tilt, 1e-3);
    }
}

TEST_F(MiniGameKrakoutTest, TheFirstTouchLaunchesTheBallWithinFortyFiveDegreesOfUp) {
    struct Case {
        const char* what;
        engine::Vec2 offset;  // from the ball, box space
        float angle;
    };
    // Angles count from the right, so 90 is straight up and 135 up to the left. The touch at {300,
    // 10} lies only about 2 degrees above the horizontal and is raised to 45. At the ball's height
    // or below it the launch goes to 135, even for a touch on the right.
    const Case cases[] = {
        {"straight above", {0, 200}, 90}, {"at the ball's height to the right", {200, 0}, 135},
        {"below", {0, -100}, 135},        {"far right and a little up", {300, 10}, 45},
        {"up left", {-100, 100}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, since only the first touch launches the ball.
        open(1);
        const engine::Vec2 at =
            krakout()->getPlayBox()->convertToWorldSpace(ball()->getPosition() + c.offset);
        ASSERT_TRUE(driver.touchDown(at));
        // Read before the finger lifts: the press alone launches.
        EXPECT_TRUE(krakout()->isBallLaunched());
        EXPECT_NEAR(ball()->getMoveAngle(), c.angle, 1e-3);
        EXPECT_EQ(ball()->getMoveSpeed(), 350.0f);
        driver.touchUp(at);
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
}

TEST_F(MiniGameKrakoutTest, AFastBallOnLongFramesBouncesOffBricksAndThePaddle) {
    open(2);
    launch();
    miniGameKrakout* game = krakout();
    // The lowest brick, and a ball at full speed just below its reach: one
    // 0.1 s frame carries it 50 up, past the brick's 45-tall band.
    miniBrickObj* target = nullptr;
    for (const auto& brick : game->getBricks())
        if (!target || brick->getPositionY() < target->getPositionY()) target = brick.get();
    ASSERT_NE(target, nullptr);
    // A broken brick may leave the game during the frame, and the checks below still read it.
    const engine::RefPtr<miniBrickObj> held(target);
    const int type = target->getBrickType();
    // The band reaches 22.5 either side of the brick's centre, so the ball starts half a unit
    // outside it. It would end 27 above the centre, outside again, so a look at the end point
    // alone would miss the brick.
    ball()->setPosition(target->getPosition() - engine::Vec2{0.0f, 23.0f});
    ball()->setMoveAngle(90.0f);
    ball()->setMoveSpeed(500.0f);
    frame(0.1f);
    EXPECT_EQ(ball()->getMoveAngle(), 270.0f) << "turned back down";
    EXPECT_LT(ball()->getPositionY(), target->getPositionY()) << "not through the brick";
    // A plain brick starts to break, while iron survives the first hit and changes its type, so
    // either one counts as the hit.
    EXPECT_TRUE(target->getState() == miniBrickObj::Breaking || target->getBrickType() != type)
        << "this brick took the hit";

    // Straight down onto the paddle from just above its reach.
    engine::Sprite* paddle = game->getPaddle();
    // Without a bounce the 50 units of this frame would carry the ball from 21 above the paddle's
    // centre to 29 below it.
    ball()->setPosition(paddle->getPosition() + engine::Vec2{0.0f, 21.0f});
    ball()->setMoveAngle(270.0f);
    ball()->setMoveSpeed(500.0f);
    frame(0.1f);
    EXPECT_GT(ball()->getPositionY(), paddle->getPositionY()) << "not through the paddle";
    // Between 0 and 180 degrees the ball is moving upwards again.
    EXPECT_GT(ball()->getMoveAngle(), 0.0f);
    EXPECT_LT(ball()->getMoveAngle(), 180.0f);
}

TEST_F(MiniGameKrakoutTest, AZeroLengthFrameLeavesABallOnThePaddleWithAFiniteAngle) {
    open(3);
    launch();
    engine::Sprite* paddle = krakout()->getPaddle();
    // Sunk into the paddle's top, where any step would count as a hit.
    ball()->setPosition(paddle->getPosition() + engine::Vec2{0.0f, 15.0f});
    ball()->setMoveAngle(270.0f);
    // A step of no length has no direction, and dividing by its length would give an angle that
    // isn't a number. That would then spoil every later move, so the next frame is checked too.
    frame(0.0f);
    EXPECT_TRUE(std::isfinite(ball()->getMoveAngle()));
    frame(1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(ball()->getMoveAngle()));
    // Off the paddle the ball keeps at least 10 degrees from the horizontal, so it can't drift
    // sideways without rising.
    EXPECT_GE(ball()->getMoveAngle(), 10.0f);
    EXPECT_LE(ball()->getMoveAngle(), 170.0f);
}

TEST_F(MiniGameKrakoutTest, IronTakesTwoHitsForTenAndABlastOnIronGivesThirty) {
    // The seed decides the layout, so seeds are tried until one lays iron. The test returns after
    // the first such wall and fails if none of the eight has any.
    for (const long seed : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L}) {
        open(seed);
        if (krakout()->getLayout() == 1) {  // the one layout without iron
            shared->closeMiniGames();
            driver.stepFrames(1);
            continue;
        }
        std::vector<miniBrickObj*> irons;
        for (const auto& brick : krakout()->getBricks())
            if (brick->getBrickType() == miniBrickObj::kIron) irons.push_back(brick.get());
        ASSERT_GE(irons.size(), 2u);
        irons[0]->onBallHitted();
        // The first hit only turns the iron into type 6: it stands and earns nothing. The second
        // breaks it for the usual 10.
        EXPECT_EQ(irons[0]->getBrickType(), 6);
        EXPECT_EQ(irons[0]->getState(), miniBrickObj::Standing);
        EXPECT_EQ(krakout()->getScore(), 0);
        irons[0]->onBallHitted();
        EXPECT_EQ(irons[0]->getState(), miniBrickObj::Breaking);
        EXPECT_EQ(krakout()->getScore(), 10);
        irons[1]->brickBreak();  // as a rocket's blast breaks it
        // 10 from before plus 30 for iron broken outright, without the two hits.
        EXPECT_EQ(krakout()->getScore(), 40);
        return;
    }
    FAIL() << "no seed laid a layout with iron";
}

TEST_F(MiniGameKrakoutTest, EveryWallHasItsGiftsAndNoBrickTwo) {
    // For each layout, the number of gifts of kind 1, 2 and 3 in that order.
    const std::map<int, std::vector<int>> counts = {
        {0, {2, 2, 1}}, {1, {4, 4, 2}}, {2, {2, 2, 1}}, {3, {2, 2, 1}}};
    std::map<int, bool> seen;
    // Goes on until all four layouts have come up, at most twelve games; the count at the end
    // fails if one was never laid.
    for (long seed = 1; seed <= 12 && seen.size() < 4; ++seed) {
        open(seed);
        std::vector<int> kinds(3, 0);
        for (const auto& brick : krakout()->getBricks()) {
            const int reward = brick->getRewardItem();
            if (reward > 0) ++kinds[static_cast<std::size_t>(reward - 1)];
            // The icon has to match the reward both ways: no gift without an icon, and no icon on
            // a plain brick.
            EXPECT_EQ(brick->getChildByName("mini_kk_gifticon_0") != nullptr, reward > 0);
        }
        EXPECT_EQ(kinds, counts.at(krakout()->getLayout())) << "layout " << krakout()->getLayout();
        seen[krakout()->getLayout()] = true;
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MiniGameKrakoutTest, AClearedWallIsReplacedAtOnceWhileTheClockRuns) {
    open(4);
    launch();
    const float before = krakout()->getTimerBar()->getCurTime();
    // A copy, because breaking bricks may change the game's own list during the loop. Its
    // references also keep the broken bricks readable for the sum below.
    const std::vector<engine::RefPtr<miniBrickObj>> bricks = krakout()->getBricks();
    for (const auto& brick : bricks)
        brick->brickBreak();
    // Ten for each brick and 20 more for iron, which makes the 30 of a brick broken outright.
    EXPECT_EQ(
        krakout()->getScore(),
        10 * static_cast<int>(bricks.size()) +
            20 * static_cast<int>(std::count_if(bricks.begin(), bricks.end(), [](const auto& b) {
                return b->getBrickType() == miniBrickObj::kIron;
            })));
    driver.stepSeconds(0.35);
    EXPECT_FALSE(krakout()->getBricks().empty()) << "a new wall";
    EXPECT_EQ(krakout()->getGameState(), MINI_GAME_PLAYING);
    // The new wall brings no new time: the clock just runs on.
    EXPECT_LT(krakout()->getTimerBar()->getCurTime(), before);
}

TEST_F(MiniGameKrakoutTest, EachEndingReportsOnce) {
    enum class Ending { Bomb, LastBall, BombAndTimeUp };
    for (const Ending ending : {Ending::Bomb, Ending::LastBall, Ending::BombAndTimeUp}) {
        SCOPED_TRACE(static_cast<int>(ending));
        open(5);
        launch();
        miniGameKrakout* game = krakout();
        const engine::RefPtr<miniGameKrakout> held(game);
        switch (ending) {
            case Ending::Bomb:
                // Prop 3 is the bomb; it ends the game within the call, with no frame in between.
                game->eatProp(3);
                EXPECT_EQ(game->getGameState(), MINI_GAME_OVER) << "at once";
                // A brick still breaking after the end earns nothing.
                game->getBricks().front()->brickBreak();
                EXPECT_EQ(game->getScore(), 0);
                break;
            case Ending::LastBall: {
                // Placed low and sent straight down, so that this only ball is lost within two
                // frames.
                ball()->setPosition({300.0f, 40.0f});
                ball()->setMoveAngle(270.0f);
                driver.stepFrames(2);
                EXPECT_EQ(game->getGameState(), MINI_GAME_PLAYING) << "the ball shrinks first";
                driver.stepSeconds(0.3);
                EXPECT_EQ(game->getGameState(), MINI_GAME_OVER);
                break;
            }
            case Ending::BombAndTimeUp:
                game->setScore(50);
                // Less than one frame is left, so the next one ends the game by time and stores
                // the 50 as the best score.
                game->getTimerBar()->setCurTime(0.01f);
                driver.stepFrames(1);
                ASSERT_EQ(stored(miniGameKrakout::kGameId), "50");
                // Marked, to see whether the bomb's ending writes the best again.
                engine::UserSettings::getInstance().setIntegerForKey(
                    miniBaseGame::bestScoreKey(miniGameKrakout::kGameId), 7);
                // The bomb comes when the game is already over. A second ending would store the
                // better 50 over the 7 again.
                game->eatProp(3);
                EXPECT_EQ(stored(miniGameKrakout::kGameId), "7") << "one best-score write";
                break;
        }
        driver.stepFrames(2);
        EXPECT_EQ(game->getGameState(), MINI_GAME_OVER);
        EXPECT_EQ(gameOverScreens(), 1);
        EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
}

TEST_F(MiniGameKrakoutTest, TheTrackingBotKeepsTheBallForTheWholeMinuteAtAnyFrameLength) {
    // At a tenth of a second the ball covers 35 units or more a frame, which tests the bot and the
    // collisions far harder than sixty frames a second.
    for (const float frameLength : {1.0f / 60.0f, 0.1f})
        for (long seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::to_string(seed) + " at " + std::to_string(frameLength));
            open(seed);
            miniGameKrakout* game = krakout();
            const engine::RefPtr<miniGameKrakout> held(game);
            // It dodges bombs but fetches no gifts.
            KrakoutBot bot(driver, false);
            // The limit of 70 seconds is longer than the minute, so the clock or a bomb ends the
            // game before the bot gives up.
            ASSERT_TRUE(bot.play(game, 70.0, frameLength));
            EXPECT_FALSE(game->getBalls().empty())
                << "the time ran out or a bomb fell, not the ball";
            EXPECT_GT(game->getScore(), 0);
            shared->closeMiniGames();
            driver.stepFrames(1);
        }
}

TEST_F(MiniGameKrakoutTest, TheGiftFetchingBotWinsOnItsSeedAndAnIdlePlayerLoses) {
    // Seed 15: extra balls and a rocket come early; the bot breaks past 900.
    open(15);
    miniGameKrakout* game = krakout();
    const engine::RefPtr<miniGameKrakout> held(game);
    KrakoutBot bot(driver, true);
    ASSERT_TRUE(bot.play(game, 70.0));
    EXPECT_GE(game->getScore(), 900);
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    // The log counts games from 0, so the game behind button 7 is number 6.
    EXPECT_TRUE(
        logged("minigame 6: score " + std::to_string(game->getScore()) + " target 900 success"));
    EXPECT_EQ(stored(miniGameKrakout::kGameId), std::to_string(game->getScore()));
    ASSERT_TRUE(driver.stepUntil([&] { return !results.empty(); }, 5.0));
    EXPECT_EQ(results, std::vector<int>{1});
    shared->closeMiniGames();
    driver.stepFrames(1);

    results.clear();
    open(15);
    driver.stepSeconds(61.0);
    EXPECT_EQ(krakout()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(krakout()->getScore(), 0);
    // Without a touch the ball stays unlaunched for the whole minute, so no brick is hit and the
    // score stays at 0.
    EXPECT_FALSE(krakout()->isBallLaunched());
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
    EXPECT_TRUE(logged("minigame 6: score 0 target 900 failed"));
}

}  // namespace
