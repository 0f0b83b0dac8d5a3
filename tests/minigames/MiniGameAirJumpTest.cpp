/*
 * Plays the air jump mini game through the test driver and checks its physics, scrolling, item
 * layout, scoring, steering and endings. A test opens the game from the list, either with the
 * shipped layout or with groups of its own, and gets it back once play has begun. The hero only
 * bobs until the first touch, so tests about movement call tapHero before they measure. Where a
 * number depends on the length of a step, frame() draws one frame of exactly that length;
 * elsewhere the driver does the stepping. Tests that look at a game or sprite after it may have
 * been dropped hold a RefPtr to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bots/AirJumpBot.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "minigames/miniAirJumpObj.h"
#include "minigames/miniGameAirJump.h"
#include "minigames/miniTiltFilter.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::AirJumpBot;
using minigame_test::MiniGameFixture;

// One step at 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// Reaches the game the way a player does and offers the few actions the tests share. The game is
// looked up again at each airJump() call, so the helpers work on whichever one is open now.
class MiniGameAirJumpTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the air jump from the list, up to the
    // start of play.
    void open(long seed) {
        // Seeded before the game exists, so that drand48 numbers drawn while it is being set up
        // repeat from run to run as well.
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_4"));
        driver.stepSeconds(0.35);
        // Checked before the wait below, whose condition calls through this pointer at once.
        ASSERT_NE(airJump(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return airJump()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    // The same with a layout file of these groups ("" for none) in front of
    // the shipped one, as an update would bring it.
    void openWithGroups(const std::string& groups, long seed = 1) {
        // Joined without a separator, so writable has to end in one for the folder to lie inside
        // it.
        const std::string dir = writable + "update";
        std::filesystem::create_directories(dir + "/MiniGames");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the game opens.
        std::ofstream(dir + "/MiniGames/mgDatas.dat")
            << "<mg_datas><air_jump>" << groups << "</air_jump></mg_datas>";
        engine::FileUtils::getInstance().addSearchPath(dir, true);
        open(seed);
    }
    // Writes one group. An item is "x,y,type": x counts from the middle of the view and y from the
    // group's base height. For example "-250,0,1" is an item of type 1, 250 left of the middle.
    static std::string group(int level, int length, const std::string& items) {
        return "<pos_group><level>" + std::to_string(level) + "</level><length>" +
               std::to_string(length) + "</length><pos_array>" + items + "</pos_array></pos_group>";
    }
    miniGameAirJump* airJump() const { return driver.find<miniGameAirJump>("miniGameAirJump"); }
    // The hero's position is relative to the world layer, while touches are given in world space,
    // so it has to be converted first.
    engine::Vec2 heroOnScreen() const {
        return airJump()->getWorldLayer()->convertToWorldSpace(airJump()->getHero()->getPosition());
    }
    // The position is read once and used for both halves, so the finger goes up exactly where it
    // went down. No frame passes in between, and what the touch sets can be checked unaltered.
    void tapHero() {
        const engine::Vec2 at = heroOnScreen();
        ASSERT_TRUE(driver.touchDown(at));
        ASSERT_TRUE(driver.touchUp(at));
    }
    // A rocket star eaten where the hero is.
    void eatBoost() {
        // Type 2 is the rocket star.
        miniAirJumpObj* star = miniAirJumpObj::create(2, airJump()->getHero()->getPosition());
        star->setDelegate(airJump());
        airJump()->getWorldLayer()->addChild(star);
        // Called directly instead of waiting for the hero to touch the star. No time passes, so
        // the score and the full boost time can be compared exactly; the delegate has to be set by
        // then to receive them.
        star->onEatObj();
    }
    // Counts instead of only looking for one, so that a game ended twice shows up as 2.
    int gameOverScreens() const {
        int n = 0;
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            n += child->getName() == "miniGameOverScene";
        return n;
    }
    static void frame(float dt) { engine::Director::getInstance()->drawFrame(dt); }
};

// The filter remembers its last value, so the order of the steps matters.
TEST(MiniGameAirJumpRules, TiltSteersFromSixtyDegreesWithADeadZone) {
    miniTiltFilter filter(60.0f);
    // 57.29578 is the number of degrees in a radian. The reading is taken as proportional to the
    // angle, not to its sine: 30 degrees become 30 / 57.29578 = 0.524.
    const double g = 1.0 / 57.29578;  // one degree of tilt, in g
    struct Step {
        double degrees;
        float tilt;
    };
    // Full tilt is 60 degrees, so 30 gives 0.5 and 90 is cut to 1. 31.5 stays at 0.5 because it is
    // only 1.5 away from the reading before it. 5 falls in the dead zone around level, while -6.5
    // is outside it and gives -6.5 / 60 = -0.108.
    const Step steps[] = {{30, 0.5f}, {31.5, 0.5f},    {90, 1.0f},
                          {5, 0.0f},  {-6.5, -0.108f}, {-45, -0.75f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.degrees);
        filter.onReading(s.degrees * g, true);
        EXPECT_NEAR(filter.getTilt(), s.tilt, 1e-3);
    }
}

TEST_F(MiniGameAirJumpTest, TheClockWaitsForTheFirstTouchWhileTheHeroBobs) {
    open(1);
    miniGameAirJump* game = airJump();
    // Starting values far outside the range, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 180; ++i) {
        driver.stepFrames(1);
        low = std::min(low, game->getHero()->getPositionY());
        high = std::max(high, game->getHero()->getPositionY());
    }
    EXPECT_EQ(game->getTimerBar()->getCurTime(), 60.0f) << "full after 3 s of play";
    EXPECT_FALSE(game->isStarted());
    EXPECT_NEAR(low, 195.0f, 0.5f);
    EXPECT_NEAR(high, 205.0f, 0.5f);
    EXPECT_GE(game->getObjs().size(), 6u) << "the first groups wait above";

    // Counted beforehand, since the sound may already have been played; only the increase matters.
    const int moves = played("mini_se_move");
    tapHero();
    EXPECT_TRUE(game->isStarted());
    // Exact, because no frame has run since the touch and gravity has not acted yet.
    EXPECT_EQ(game->getVelocityY(), 800.0f);
    EXPECT_EQ(played("mini_se_move"), moves + 1);
    driver.stepSeconds(1.0);
    EXPECT_NEAR(game->getTimerBar()->getCurTime(), 59.0f, 0.05f);
}

TEST_F(MiniGameAirJumpTest, AJumpRisesAgainstGravityAndAFallStartsAtFiveHundred) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    EXPECT_TRUE(game->getObjs().empty()) << "no layout, nothing to eat";
    tapHero();
    frame(kFrame);
    // One frame of gravity takes off 1000 / 60, which leaves about 783.3.
    EXPECT_NEAR(game->getVelocityY(), 800.0f - 1000.0f * kFrame, 1e-2);
    float before = game->getVelocityY();
    // Runs up to the first frame with a negative speed. At 1000 a second the 800 are used up after
    // about 0.8 s.
    while (before > 0.0f) {
        frame(kFrame);
        if (game->getVelocityY() < 0.0f) break;
        before = game->getVelocityY();
    }
    // The speed goes from just above zero straight to -500 in a single frame.
    EXPECT_EQ(game->getVelocityY(), -500.0f) << "no slow start of the fall";
    frame(kFrame);
    EXPECT_NEAR(game->getVelocityY(), -500.0f - 1000.0f * kFrame, 1e-2) << "then it speeds up";
    // With nothing to land on the hero falls through the start and the game ends.
    ASSERT_TRUE(driver.stepUntil([&] { return game->getGameState() == MINI_GAME_OVER; }, 3.0));
    EXPECT_LE(game->getHeroHeight(), 100.0f);
    // The jump peaks near 200 + 800 * 800 / 2000 = 520. Falling from there to 100, the hero
    // reaches about 1040 a second, or 17 a frame, so the last step overshoots by less than 20.
    EXPECT_GT(game->getHeroHeight(), 80.0f) << "100 below the start";
    EXPECT_TRUE(game->isCrashed());
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

TEST_F(MiniGameAirJumpTest, ARocketStarBoostsForTwoSecondsAndASecondOneStartsThemAgain) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    tapHero();
    eatBoost();
    EXPECT_EQ(game->getScore(), 50);
    EXPECT_EQ(game->getBoostTime(), 2.0f);
    driver.stepSeconds(1.0);
    EXPECT_EQ(game->getVelocityY(), 1500.0f);
    EXPECT_NEAR(game->getBoostTime(), 1.0f, 0.02f);
    eatBoost();
    EXPECT_EQ(game->getScore(), 100);
    EXPECT_EQ(game->getBoostTime(), 2.0f) << "restarted, not added";
    // Now 1.9 s into the second star, which is 2.9 s after the first: only a restart keeps the
    // boost going. Had the times been added up to 3 s, the boost would still be on at 2.1 s and
    // the last check would fail.
    driver.stepSeconds(1.9);
    EXPECT_EQ(game->getVelocityY(), 1500.0f);
    driver.stepSeconds(0.2);
    EXPECT_LT(game->getVelocityY(), 1500.0f) << "over";
}

TEST_F(MiniGameAirJumpTest, TheViewScrollsToKeepTheHeroBetweenTwoHundredAndFiveHundred) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    tapHero();
    eatBoost();
    engine::Sprite* clouds = game->getBottomClouds();
    ASSERT_NE(clouds, nullptr);
    // Keeps the sprite alive after the game takes it out of the scene, so its parent can still be
    // asked for at the end.
    const engine::RefPtr<engine::Sprite> heldClouds(clouds);
    const float length = game->getSky().getLength();
    const float h = game->getViewSize().height;
    float lowest = 1e9f, highest = -1e9f;
    // Takes the lowest bottom edge and the highest top edge of the tiles; together they must span
    // the view from 0 to h.
    auto skyCovers = [&] {
        float bottom = 1e9f, top = -1e9f;
        for (const auto& tile : game->getSky().getTiles()) {
            bottom = std::min(bottom, tile->getPositionY());
            top = std::max(top, tile->getPositionY() + length);
        }
        return bottom <= 0.0f && top >= h;
    };
    float cloudsTop = 1e9f;  // the ground clouds' top edge, last seen
    // Two seconds up at 1500, then the fall back down.
    for (int i = 0; i < 240 && game->getGameState() == MINI_GAME_PLAYING; ++i) {
        frame(kFrame);
        // Updated only while the clouds are in the scene, so the value left at the end is from the
        // last frame before their removal. A frame of boost moves the view by up to 1500 / 60 =
        // 25, so that edge may still be slightly above 0.
        if (clouds->getParent())
            cloudsTop = clouds->getPositionY() + clouds->getContentSize().height;
        lowest = std::min(lowest, game->getHero()->getPositionY());
        highest = std::max(highest, game->getHero()->getPositionY());
        ASSERT_TRUE(skyCovers()) << "frame " << i;
    }
    // Exactly 500: above that line the world moves down instead of the hero moving up.
    EXPECT_EQ(highest, 500.0f);
    EXPECT_GE(lowest, 200.0f);
    // The boost climbs 2 * 1500 = 3000. About 300 of that lifts the hero from 200 to 500 in the
    // view, and some 2700 are left to scroll.
    EXPECT_GT(game->getScrollTotal(), 2500.0f);
    EXPECT_EQ(clouds->getParent(), nullptr) << "the ground clouds fell away below";
    EXPECT_LT(cloudsTop, 15.0f) << "dropped only once out of sight";
}

TEST_F(MiniGameAirJumpTest, TheGameEndsTwentyOneHundredBelowTheBestHeight) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    tapHero();
    eatBoost();
    float best = 0.0f;
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            // The best height has to be followed during the run, because by the time the game ends
            // the hero is far below it.
            best = std::max(best, game->getHeroHeight());
            return game->getGameState() == MINI_GAME_OVER;
        },
        10.0));
    EXPECT_GT(best, 3000.0f);
    // The floor trails the best height by 2000, and the game ends 100 below the floor, which makes
    // 2100 in all.
    EXPECT_NEAR(game->getFloorHeight(), best - 2000.0f, 1.0f);
    EXPECT_LE(game->getHeroHeight(), best - 2100.0f);
    // After falling 2100 the hero moves at about 2110 a second at most, or 35 a frame, so 50
    // leaves room for the last step's overshoot.
    EXPECT_GT(game->getHeroHeight(), best - 2150.0f);
}

TEST_F(MiniGameAirJumpTest, GroupsComeLevelByLevelAndTheLastLevelRepeats) {
    // Each level's items have their own type, far to the side, out of reach.
    openWithGroups(group(1, 0, "-250,0,0") + group(2, 0, "-250,0,1") + group(3, 0, "-250,0,2") +
                   group(5, 0, "-250,0,1"));
    miniGameAirJump* game = airJump();
    const auto& objs = game->getObjs();
    ASSERT_GE(objs.size(), 5u);
    EXPECT_EQ(objs[0]->getObjType(), 0);
    EXPECT_EQ(objs[1]->getObjType(), 1);
    // Level 5 exists and has type 1, so a layout that skipped over the missing level 4 would be
    // noticed here.
    for (std::size_t i = 2; i < objs.size(); ++i)
        EXPECT_EQ(objs[i]->getObjType(), 2) << "no level 4: level 3 again, " << i;
    // Laid 100 apart from the first at 150 (200 higher while the hero's
    // height was not yet known).
    EXPECT_EQ(objs[0]->getPositionY(), 350.0f);
    // With lengths of 0 only the fixed gap separates the groups: 150 + 200 = 350 for the first,
    // 350 + 100 = 450 for the second.
    EXPECT_EQ(objs[1]->getPositionY(), 450.0f);
    EXPECT_EQ(objs[0]->getPositionX(), game->getViewSize().width * 0.5f - 250.0f);
}

TEST_F(MiniGameAirJumpTest, AGroupWithANegativeLengthStillMovesTheNextOneUp) {
    openWithGroups(group(1, -200, "-250,0,0"));
    miniGameAirJump* game = airJump();
    driver.stepSeconds(10.0);
    // Used as written, -200 plus the gap of 100 would put each group 100 below the one before, and
    // laying more would never fill the space above. Read as 0, each group moves the next one up by
    // 100, and a few are enough.
    EXPECT_LT(game->getGroupsLaid(), 20);
    EXPECT_TRUE(loggedContaining("has length -200; read as 0"));
}

TEST_F(MiniGameAirJumpTest, EatingScoresByKindAndThrowsTheHeroUp) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    tapHero();
    struct Case {
        int type, points;
        float velocity;
    };
    const Case cases[] = {{0, 10, 800.0f}, {1, 100, 800.0f}};
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Lets gravity change the speed first, so that the 800 found afterwards can only come from
        // eating the item and not from the throw before it.
        driver.stepSeconds(0.5);
        miniAirJumpObj* obj = miniAirJumpObj::create(c.type, game->getHero()->getPosition());
        obj->setDelegate(game);
        game->getWorldLayer()->addChild(obj);
        obj->onEatObj();
        score += c.points;
        EXPECT_EQ(game->getScore(), score);
        EXPECT_EQ(game->getVelocityY(), c.velocity);
        EXPECT_EQ(obj->getState(), miniEatableObj::Eaten);
        // A second call on the same item must add no points.
        obj->onEatObj();
        EXPECT_EQ(game->getScore(), score) << "eaten once";
        driver.stepSeconds(0.35);
        EXPECT_EQ(obj->getState(), miniEatableObj::Finished);
        EXPECT_EQ(game->getHero()->getName(), "mini_aj_role1_n_0");
    }
}

TEST_F(MiniGameAirJumpTest, TiltSteersTheHeroAndAFingerOverridesIt) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    tapHero();
    const double full = 60.0 / 57.29578;  // 60 degrees, in g
    // Half of the full angle, so the tilt becomes 0.5.
    driver.tilt(full * 0.5, 0.0);
    EXPECT_NEAR(game->getTilt(), 0.5f, 1e-3);
    float x = game->getHero()->getPositionX();
    frame(kFrame);
    // 600 a second is 10 a frame; half tilt makes it 5, and the factor of 1.5 for tilting makes it
    // 7.5.
    EXPECT_NEAR(game->getHero()->getPositionX() - x, 600.0f * kFrame * 0.5f * 1.5f, 1e-3);
    // A finger down: the tilt is dropped and the hero chases the finger.
    const engine::Vec2 finger = heroOnScreen() + engine::Vec2{-200.0f, 0.0f};
    ASSERT_TRUE(driver.touchDown(finger));
    driver.tilt(full, 0.0);
    EXPECT_EQ(game->getTilt(), 0.0f);
    x = game->getHero()->getPositionX();
    frame(kFrame);
    // Chasing a finger goes at the plain 600 a second, so one frame covers 10 of the 200 to the
    // left.
    EXPECT_NEAR(game->getHero()->getPositionX() - x, -10.0f, 1e-3);
    driver.touchUp(finger);
    // Hard right for long: held inside the view.
    driver.tilt(-full, 0.0);
    // The filter holds its value against small changes. Going fully left first makes this a large
    // one, whatever the filter held before.
    driver.tilt(full, 0.0);
    driver.stepSeconds(1.0);
    // A second at full tilt is worth up to 600 * 1.5 = 900, and the hero must stop 20 short of the
    // right edge.
    EXPECT_EQ(game->getHero()->getPositionX(), game->getViewSize().width - 20.0f);
}

TEST_F(MiniGameAirJumpTest, LongFramesClimbAsHighAsShortOnes) {
    // The same jump and boost at 60 frames a second and at the longest
    // frame the engine gives (0.1 s): the heights sampled every 0.1 s match.
    std::vector<float> heights[2];
    for (int run = 0; run < 2; ++run) {
        // Both runs use the default seed and the same empty layout, so they differ in frame length
        // alone.
        openWithGroups("");
        miniGameAirJump* game = airJump();
        const engine::RefPtr<miniGameAirJump> held(game);
        tapHero();
        // 30 samples of 0.1 s cover up to 3 s. A run that ends earlier stops sampling.
        for (int sample = 0; sample < 30 && game->getGameState() == MINI_GAME_PLAYING; ++sample) {
            // The star comes after four samples, 0.4 s into the jump, in both runs.
            if (sample == 4) eatBoost();
            if (run == 0)
                for (int i = 0; i < 6; ++i)
                    frame(kFrame);
            else
                frame(0.1f);
            heights[run].push_back(game->getHeroHeight());
        }
        // Closes this game so that the next round opens a new one.
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
    // Different counts would mean that one run ended earlier; the loop below also needs equal
    // lengths for its indexing.
    ASSERT_EQ(heights[0].size(), heights[1].size());
    for (std::size_t i = 0; i < heights[0].size(); ++i)
        EXPECT_NEAR(heights[1][i], heights[0][i], 0.5f) << "at " << (i + 1) * 0.1 << " s";
}

TEST_F(MiniGameAirJumpTest, TimeUpAndAFallInOneFrameEndTheGameOnce) {
    openWithGroups("");
    miniGameAirJump* game = airJump();
    const engine::RefPtr<miniGameAirJump> held(game);
    tapHero();
    game->setScore(50);
    // Less than the 1 / 60 = 0.0167 s of the next frame, so the time runs out within it.
    game->getTimerBar()->setCurTime(0.01f);
    frame(kFrame);
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    ASSERT_EQ(stored(miniGameAirJump::kGameId), "50");
    // Marked, to see whether the fall's ending writes the best again.
    engine::UserSettings::getInstance().setIntegerForKey(
        miniBaseGame::bestScoreKey(miniGameAirJump::kGameId), 7);
    // A second ending, reported after the first is complete. Writing the score again would replace
    // the 7 with 50.
    game->birdCrash();
    EXPECT_EQ(stored(miniGameAirJump::kGameId), "7") << "one best-score write";
    driver.stepFrames(2);
    EXPECT_EQ(gameOverScreens(), 1);
    EXPECT_EQ(countLogged("minigame 3: score 50 target 5000 failed"), 1);
}

TEST_F(MiniGameAirJumpTest, APuffTouchedInTheStepTheTimeRunsOutIsNotScored) {
    // One puff right where the hero starts, reached on the first step.
    openWithGroups(group(1, 2000, "0,-150,0"));
    miniGameAirJump* game = airJump();
    const engine::RefPtr<miniGameAirJump> held(game);
    // The group's length of 2000 keeps the next group away, so the puff at 350 - 150 = 200 is
    // alone.
    ASSERT_EQ(game->getObjs().size(), 1u);
    // Makes sure the puff is already in reach; otherwise a score of 0 would prove nothing.
    ASSERT_LT(game->getObjs().front()->getPosition().distance(game->getHero()->getPosition()),
              miniGameAirJump::kEatRadius);
    game->getTimerBar()->setCurTime(0.001f);
    tapHero();
    frame(kFrame);
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    // Shows that touch and time-out really met in this one frame.
    EXPECT_EQ(game->getObjs().front()->getState(), miniEatableObj::Eaten) << "it was touched";
    EXPECT_EQ(game->getScore(), 0) << "the HUD keeps the score the game ended with";
    EXPECT_TRUE(logged("minigame 3: score 0 target 5000 failed"));
}

TEST_F(MiniGameAirJumpTest, TheClimbingBotWinsAtAnyFrameLengthAndOneTapLoses) {
    for (const float frameLength : {kFrame, 0.1f}) {
        SCOPED_TRACE(frameLength);
        // Leaves only this round's result for the comparison below.
        results.clear();
        // The same seed in both rounds gives the bot the same course at either frame length.
        open(3);
        miniGameAirJump* game = airJump();
        const engine::RefPtr<miniGameAirJump> held(game);
        AirJumpBot bot(driver);
        ASSERT_TRUE(bot.play(game, 70.0, frameLength));
        EXPECT_GE(game->getScore(), 5000);
        EXPECT_NE(driver.find("mini_txt_success"), nullptr);
        EXPECT_TRUE(logged("minigame 3: score " + std::to_string(game->getScore()) +
                           " target 5000 success"));
        // The result is waited for, as it may arrive some time after the game is over.
        ASSERT_TRUE(driver.stepUntil([&] { return !results.empty(); }, 5.0));
        EXPECT_EQ(results, std::vector<int>{1});
        shared->closeMiniGames();
        driver.stepFrames(1);
    }

    // The same course again with a single tap, to show that the target is not reached without
    // steering.
    open(3);
    tapHero();
    ASSERT_TRUE(
        driver.stepUntil([&] { return airJump()->getGameState() == MINI_GAME_OVER; }, 60.0));
    EXPECT_LT(airJump()->getScore(), 5000);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
