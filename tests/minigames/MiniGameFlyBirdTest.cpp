/*
 * Drives the flying-bird mini-game frame by frame and checks its scroll speed, flaps, coins,
 * bombs, backdrop strips and endings. The speed rule is called directly as a static function; the
 * other tests open the game from the list, then steer the bird by setting its height and tapping.
 * The game has to be open before bird() or tap() is of use, because the helpers look the game up
 * in the scene on each call. Seeding comes before the list opens, so that draws from the drand48
 * family repeat from run to run. Tests that may outlive the game on screen hold a RefPtr to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bots/FlyBirdBot.h"
#include "engine/scene/Director.h"
#include "minigames/miniFlyBirdObj.h"
#include "minigames/miniGameFlyBird.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::FlyBirdBot;
using minigame_test::MiniGameFixture;

// Also the default step of holdAt() and frame(); six of them make up the 0.1 s long frame used
// further down.
constexpr float kFrame = 1.0f / 60.0f;

class MiniGameFlyBirdTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the flying bird from the list, up to
    // the start of play.
    void open(long seed) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        // Button names count from 1 while game ids count from 0, so button 3 opens id 2, the
        // number seen in the "minigame 2" log lines.
        ASSERT_TRUE(driver.tap("mini_ss_btn_3"));
        driver.stepSeconds(0.35);
        ASSERT_NE(flyBird(), nullptr);
        // Stops on the first frame that reports play, so a test starts with the round's clock
        // barely moved.
        ASSERT_TRUE(
            driver.stepUntil([&] { return flyBird()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    miniGameFlyBird* flyBird() const { return driver.find<miniGameFlyBird>("miniGameFlyBird"); }
    engine::Sprite* bird() const { return flyBird()->getHero(); }
    // Down and up come with no frame between them, so a test can read the velocity a flap sets
    // before gravity changes it. The touch point is fixed and has nothing to do with where the
    // bird is.
    void tap() {
        const engine::Vec2 at{320.0f, 480.0f};
        ASSERT_TRUE(driver.touchDown(at));
        ASSERT_TRUE(driver.touchUp(at));
    }
    // The bird held at height `y` for a frame, flapping (from the ceiling
    // when `y` is above it) so that it never picks up speed.
    void holdAt(float y, float dt = kFrame) {
        // The order matters: a flap is refused above the ceiling, so the bird is lowered first,
        // flaps, and only then goes to `y`. The frame still moves it, so `y` is where the frame
        // starts, not where it ends.
        bird()->setPositionY(std::min(y, flyBird()->getCeilingY()));
        tap();
        bird()->setPositionY(y);
        engine::Director::getInstance()->drawFrame(dt);
    }
    // The bird's turn in (-180, 180], positive clockwise (nose down).
    float pitch() const {
        // fmod keeps the sign of its input, so r lies between -360 and 360 and one shift of a full
        // turn is enough: 270 becomes -90, -200 becomes 160, and -180 becomes 180.
        const float r = std::fmod(bird()->getRotation(), 360.0f);
        return r > 180.0f ? r - 360.0f : r <= -180.0f ? r + 360.0f : r;
    }
    static void frame(float dt = kFrame) { engine::Director::getInstance()->drawFrame(dt); }
    // Counts only direct children of the overlay, and needs the overlay to be open, since
    // getGlobalLayer() can return null.
    int gameOverScreens() const {
        int n = 0;
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            n += child->getName() == "miniGameOverScene";
        return n;
    }
};

// The table pins a gain of 50 a second below 120 and 10 a second from there on, capped at 500. The
// speed at the start of a step picks the rate: 119 gains 5 in 0.1 s and lands on 124, though it
// crosses 120 on the way. A speed already beyond the cap, such as 650, is pulled back to it.
TEST(MiniGameFlyBirdRules, TheScrollSpeedClimbsFastToOneTwentyThenSlowlyToFiveHundred) {
    struct Case {
        float speed, dt, next;
    };
    const Case cases[] = {
        {50.0f, 0.1f, 55.0f},   {119.0f, 0.1f, 124.0f}, {120.0f, 0.1f, 121.0f},
        {300.0f, 1.0f, 310.0f}, {499.9f, 0.1f, 500.0f}, {500.0f, 0.1f, 500.0f},
        {650.0f, 0.1f, 500.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(miniGameFlyBird::nextScrollSpeed(c.speed, c.dt), c.next, 1e-3)
            << c.speed << " for " << c.dt;
    // Over a whole game: 120 after 1.4 s, 500 from about 39 s, never beyond.
    float speed = miniGameFlyBird::kStartSpeed, at120 = -1.0f, at500 = -1.0f;
    // 3600 frames are the 60 s of a round. From 50, the 70 up to 120 take 1.4 s at 50 a second,
    // and the 380 up to 500 take 38 s more at 10 a second, which gives 39.4 s.
    for (int frame = 1; frame <= 3600; ++frame) {
        speed = miniGameFlyBird::nextScrollSpeed(speed, kFrame);
        ASSERT_LE(speed, 500.0f);
        // A negative time means "not reached yet", so only the first frame at each speed is
        // recorded.
        if (at120 < 0.0f && speed >= 120.0f) at120 = frame * kFrame;
        if (at500 < 0.0f && speed >= 500.0f) at500 = frame * kFrame;
    }
    EXPECT_NEAR(at120, 1.4f, 0.02f);
    EXPECT_NEAR(at500, 39.4f, 0.1f);
}

// Opens the game by hand because open() would run past the waiting state that this test watches.
TEST_F(MiniGameFlyBirdTest, TheBirdBobsUntilPlayAndTheFirstCoinComesAtOnce) {
    srand48(1);
    openList();
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_ss_btn_3"));
    driver.stepSeconds(0.35);
    miniGameFlyBird* game = flyBird();
    ASSERT_NE(game, nullptr);
    float low = 1e9f, high = -1e9f;
    while (game->getGameState() == MINI_GAME_WAITING) {
        driver.stepFrames(1);
        low = std::min(low, bird()->getPositionY());
        high = std::max(high, bird()->getPositionY());
    }
    // The bob is 30 either way around 600; the margin is there because frames need not fall
    // exactly on the turning points.
    EXPECT_NEAR(low, 570.0f, 1.5f);
    EXPECT_NEAR(high, 630.0f, 1.5f);
    EXPECT_TRUE(game->getObjs().empty());
    // The loop above ends on the frame that switched to play, so one more frame is needed for the
    // first object.
    driver.stepFrames(1);
    ASSERT_EQ(game->getObjs().size(), 1u) << "the first on the first frame of play";
    const miniFlyBirdObj* first = game->getObjs().front().get();
    EXPECT_EQ(first->getObjType(), miniFlyBirdObj::Coin);
    // The coin starts one second of scrolling beyond a point 100 to the right of the view.
    EXPECT_NEAR(first->getPositionX(), game->getViewSize().width + 100.0f + game->getScrollSpeed(),
                0.5f);
    EXPECT_EQ(first->getName(), "mini_fb_elm_coin_0");
}

TEST_F(MiniGameFlyBirdTest, AFlapLiftsTheBirdButNotAboveTheCeilingAndTheGroundEndsTheGame) {
    open(2);
    miniGameFlyBird* game = flyBird();
    EXPECT_EQ(game->getCeilingY(), game->getViewSize().height - 120.0f);
    // Sounds are compared with a count taken just before, so that those played while opening the
    // game do not matter.
    const int moves = played("mini_se_move");
    tap();
    // A flap sets the velocity and does not add to it, which is why the same 600 comes back after
    // the later flap at the ceiling.
    EXPECT_EQ(game->getVelocityY(), 600.0f);
    EXPECT_EQ(played("mini_se_move"), moves + 1);
    frame();
    EXPECT_LT(pitch(), -30.0f) << "nose up while it rises";
    // One unit above the ceiling is enough to refuse the flap; the sound count backs up the
    // velocity check.
    bird()->setPositionY(game->getCeilingY() + 1.0f);
    const float velocity = game->getVelocityY();
    tap();
    EXPECT_EQ(game->getVelocityY(), velocity) << "no flap above the ceiling";
    EXPECT_EQ(played("mini_se_move"), moves + 1);
    bird()->setPositionY(game->getCeilingY());
    tap();
    EXPECT_EQ(game->getVelocityY(), 600.0f) << "at the ceiling it still flaps";

    // Left alone it falls, nose down, into the ground band.
    driver.stepSeconds(0.8);
    EXPECT_GT(pitch(), 30.0f);
    ASSERT_TRUE(driver.stepUntil([&] { return game->getGameState() == MINI_GAME_OVER; }, 3.0));
    EXPECT_LT(bird()->getPositionY(), miniGameFlyBird::kGroundY);
    // The game ends on the first frame that finds the bird below the ground line, so it cannot
    // have sunk far.
    EXPECT_GT(bird()->getPositionY(), miniGameFlyBird::kGroundY - 20.0f);
    tap();
    EXPECT_LT(game->getVelocityY(), 0.0f) << "no flap after the end";
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

TEST_F(MiniGameFlyBirdTest, ABombTakesThreeSecondsAndCanEndTheGameOnTheNextFrame) {
    open(3);
    miniGameFlyBird* game = flyBird();
    // Less than the three seconds a bomb takes: 2.5 - 3 would be -0.5, and the timer must stop at
    // 0.
    game->getTimerBar()->setCurTime(2.5f);
    // Built by hand with the game as its delegate and eaten by a direct call, so the result
    // depends neither on random objects nor on the flight.
    miniFlyBirdObj* bomb = miniFlyBirdObj::create(miniFlyBirdObj::Bomb, bird()->getPosition());
    bomb->setDelegate(game);
    game->getWorldLayer()->addChild(bomb);
    const int explosions = played("mini_se_explode");
    bomb->onEatObj();
    EXPECT_EQ(game->getTimerBar()->getCurTime(), 0.0f);
    EXPECT_EQ(played("mini_se_explode"), explosions + 1);
    EXPECT_EQ(bomb->getName(), "mini_fb_elm_bomb_0");
    EXPECT_NE(driver.find("mini_score_eff"), nullptr) << "the -3 s pop-up";
    EXPECT_EQ(game->getGameState(), MINI_GAME_PLAYING) << "not at once";
    // Eating the bomb only empties the timer; the ending comes when the next frame runs. The bird
    // is held well above the ground so that a crash cannot be the cause.
    holdAt(600.0f);
    EXPECT_EQ(game->getGameState(), MINI_GAME_OVER) << "on the next frame";
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(MiniGameFlyBirdTest, CoinsScoreTenAndSpinOff) {
    open(4);
    miniGameFlyBird* game = flyBird();
    miniFlyBirdObj* coin = miniFlyBirdObj::create(miniFlyBirdObj::Coin, bird()->getPosition());
    coin->setDelegate(game);
    game->getWorldLayer()->addChild(coin);
    // Keeps the coin readable after its spin, even if the layer has let go of it by then.
    const engine::RefPtr<miniFlyBirdObj> held(coin);
    coin->onEatObj();
    // The second call finds the coin already eaten and must add nothing: the score stays 10, not
    // 20.
    coin->onEatObj();
    EXPECT_EQ(game->getScore(), 10) << "once";
    EXPECT_EQ(coin->getState(), miniEatableObj::Eaten);
    // 20 frames are a third of a second, enough for the spin to finish; holding the bird keeps the
    // round alive meanwhile.
    for (int i = 0; i < 20; ++i)
        holdAt(600.0f);
    EXPECT_EQ(coin->getState(), miniEatableObj::Finished);
    EXPECT_LT(coin->getScale(), 0.2f);
}

TEST_F(MiniGameFlyBirdTest, BombsWaitTenSecondsAndLowCoinsThirty) {
    open(5);
    miniGameFlyBird* game = flyBird();
    std::set<const miniFlyBirdObj*> seen;
    std::vector<engine::RefPtr<miniFlyBirdObj>> kept;  // no address comes back
    int bombs = 0, low = 0;
    // Held high above everything, the bird meets nothing for the whole minute.
    while (game->getGameState() == MINI_GAME_PLAYING) {
        // 50 below the top of the view is 70 above the ceiling, which lies 120 below the top.
        holdAt(game->getViewSize().height - 50.0f);
        for (const auto& obj : game->getObjs()) {
            // An object is judged once, on the frame it is first seen, so `t` is its time of
            // appearance and not a later moment of its flight.
            if (!seen.insert(obj.get()).second) continue;
            kept.push_back(obj);
            const float t = game->getElapsed();
            if (obj->getObjType() == miniFlyBirdObj::Bomb) {
                ++bombs;
                EXPECT_GT(t, 10.0f) << "a bomb at " << t;
            }
            if (obj->getPositionY() < 300.0f) {
                ++low;
                EXPECT_GT(t, 30.0f) << "a low coin at " << t;
            }
        }
    }
    // Without these counts the checks in the loop could pass simply because no bomb or low coin
    // ever came.
    EXPECT_GT(seen.size(), 40u);
    EXPECT_GT(bombs, 0);
    EXPECT_GT(low, 0);
}

TEST_F(MiniGameFlyBirdTest, GroundAndSkyScrollSlowerThanTheCoinsAndNeverShowAGap) {
    open(6);
    miniGameFlyBird* game = flyBird();
    const float w = game->getViewSize().width;
    // Compares the outermost tile edges with the view. With a width of 640 and a length of 700,
    // tiles at -300 and 400 reach from -300 to 1100 and cover it. A strip with no tiles fails, as
    // `left` stays at 1e9.
    auto covers = [w](const miniWrapStrip& strip) {
        float left = 1e9f, right = -1e9f;
        for (const auto& tile : strip.getTiles()) {
            left = std::min(left, tile->getPositionX());
            right = std::max(right, tile->getPositionX() + strip.getLength());
        }
        return left <= 0.0f && right >= w;
    };
    EXPECT_GT(game->getGround().getLength(), w);
    for (int i = 0; i < 60 * 45 && game->getGameState() == MINI_GAME_PLAYING; ++i) {
        // Refilled every ten seconds of play, so that the timer cannot cut the 45 s short.
        if (i % 600 == 0) game->getTimerBar()->setCurTime(60.0f);
        holdAt(game->getViewSize().height - 50.0f);
        ASSERT_TRUE(covers(game->getGround())) << "frame " << i;
        ASSERT_TRUE(covers(game->getSky())) << "frame " << i;
    }
    // Each strip sits where 0.7 (ground) or 0.3 (sky) of the distance puts it.
    const float total = game->getTotalDistance();
    // By the speed rule 45 s give roughly 119 + 11780 + 2800, about 14700, so this shows that the
    // run was long enough to test the wrapping.
    EXPECT_GT(total, 10000.0f);
    for (const auto& [strip, share] :
         {std::pair{&game->getGround(), 0.7f}, std::pair{&game->getSky(), 0.3f}}) {
        const float length = strip->getLength();
        const float expected = std::fmod(share * total, length);
        const float actual = std::fmod(-strip->getFirst()->getPositionX(), length);
        // Offsets are compared around the loop: with a length of 700, 699.5 and 0.5 are 1 apart,
        // not 699. A first tile to the right of 0 gives a negative remainder, and this still
        // works: -10 against 690 comes to 0.
        EXPECT_NEAR(std::min(std::fabs(actual - expected), length - std::fabs(actual - expected)),
                    0.0f, 2.0f)
            << share;
    }
}

TEST_F(MiniGameFlyBirdTest, LongFramesFlyTheSamePathAsShortOnes) {
    // One flap, then the fall, at 60 frames a second and at the longest
    // frame the engine gives: the heights and distances match every 0.1 s.
    std::vector<engine::Vec2> path[2];
    for (int run = 0; run < 2; ++run) {
        // The same seed in both runs, so that only the frame length differs.
        open(10);
        miniGameFlyBird* game = flyBird();
        const engine::RefPtr<miniGameFlyBird> held(game);
        tap();
        for (int sample = 0; sample < 12 && game->getGameState() == MINI_GAME_PLAYING; ++sample) {
            if (run == 0)
                for (int i = 0; i < 6; ++i)
                    frame();
            else
                frame(0.1f);
            // Sampled each 0.1 s of game time in both runs: after six short frames or after one
            // long one.
            path[run].push_back({game->getTotalDistance(), bird()->getPositionY()});
        }
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
    // Guards the indexing below, and also shows that both falls lasted the same number of samples.
    ASSERT_EQ(path[0].size(), path[1].size());
    for (std::size_t i = 0; i < path[0].size(); ++i) {
        EXPECT_NEAR(path[1][i].x, path[0][i].x, 0.05f) << "at " << (i + 1) * 0.1 << " s";
        EXPECT_NEAR(path[1][i].y, path[0][i].y, 0.05f) << "at " << (i + 1) * 0.1 << " s";
    }
}

TEST_F(MiniGameFlyBirdTest, TimeUpAndTheGroundInOneFrameEndTheGameOnce) {
    open(7);
    miniGameFlyBird* game = flyBird();
    const engine::RefPtr<miniGameFlyBird> held(game);
    driver.stepSeconds(0.3);  // falling
    game->setScore(50);
    game->getTimerBar()->setCurTime(0.01f);
    bird()->setPositionY(miniGameFlyBird::kGroundY + 1.0f);
    frame();
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    ASSERT_LT(bird()->getPositionY(), miniGameFlyBird::kGroundY) << "both endings met";
    ASSERT_EQ(stored(miniGameFlyBird::kGameId), "50");
    // Marked, to see whether another ending writes the best again.
    engine::UserSettings::getInstance().setIntegerForKey(
        miniBaseGame::bestScoreKey(miniGameFlyBird::kGameId), 7);
    // Asks for a second ending directly; the marker 7 survives only if a finished game ignores it.
    game->birdCrash();
    EXPECT_EQ(stored(miniGameFlyBird::kGameId), "7") << "one best-score write";
    // Gives a second game-over screen time to appear, if one had been queued.
    driver.stepFrames(2);
    EXPECT_EQ(gameOverScreens(), 1);
    EXPECT_EQ(countLogged("minigame 2: score 50 target 300 failed"), 1);
}

TEST_F(MiniGameFlyBirdTest, ACoinMetInTheFrameTheTimeRunsOutIsNotScored) {
    open(8);
    miniGameFlyBird* game = flyBird();
    const engine::RefPtr<miniGameFlyBird> held(game);
    holdAt(600.0f);
    ASSERT_FALSE(game->getObjs().empty());
    const engine::RefPtr<miniFlyBirdObj> coin = game->getObjs().front();
    // Flown level with the coin until the next frame brings it within reach.
    while (coin->getPositionX() - game->getScrollSpeed() * kFrame - miniGameFlyBird::kBirdX >
           miniGameFlyBird::kEatRadius)
        holdAt(coin->getPositionY());
    // Runs out within that same frame, so the expected 0 shows that the end of time takes
    // precedence over the coin.
    game->getTimerBar()->setCurTime(0.001f);
    holdAt(coin->getPositionY());
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(game->getScore(), 0) << "the HUD keeps the score the game ended with";
    EXPECT_TRUE(logged("minigame 2: score 0 target 300 failed"));
}

TEST_F(MiniGameFlyBirdTest, TheCoinBotWinsAtAnyFrameLengthAndAnIdleBirdFallsInASecond) {
    for (const float frameLength : {kFrame, 0.1f}) {
        SCOPED_TRACE(frameLength);
        // The recorder appends, so the first round's result would otherwise still be there in the
        // second.
        results.clear();
        open(7);
        miniGameFlyBird* game = flyBird();
        const engine::RefPtr<miniGameFlyBird> held(game);
        FlyBirdBot bot(driver);
        ASSERT_TRUE(bot.play(game, 70.0, frameLength));
        EXPECT_GE(game->getScore(), 300);
        // Reaching the target does not end the round early; the small margin allows for frame
        // rounding.
        EXPECT_GE(game->getElapsed(), 59.9f) << "it lasted the minute";
        EXPECT_NE(driver.find("mini_txt_success"), nullptr);
        EXPECT_TRUE(logged("minigame 2: score " + std::to_string(game->getScore()) +
                           " target 300 success"));
        // The host's call-back comes some time after the round ends, and a win reports 1.
        ASSERT_TRUE(driver.stepUntil([&] { return !results.empty(); }, 5.0));
        EXPECT_EQ(results, std::vector<int>{1});
        shared->closeMiniGames();
        driver.stepFrames(1);
    }

    // The seed the bot has just won with, now without a tap: the fall alone must end the game
    // within 1.2 s.
    open(7);
    ASSERT_TRUE(driver.stepUntil([&] { return flyBird()->getGameState() == MINI_GAME_OVER; }, 1.2));
    EXPECT_EQ(flyBird()->getScore(), 0);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
    EXPECT_TRUE(logged("minigame 2: score 0 target 300 failed"));
}

}  // namespace
