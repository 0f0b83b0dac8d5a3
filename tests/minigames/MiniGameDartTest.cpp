/*
 * Plays the darts mini-game through the test driver's finger and checks its scoring, picture,
 * aiming, meter, throws and end of round. A dart goes from Loading to Ready, to Aiming while a
 * finger is down, and to Thrown when it lifts; landing brings in the next one. Tests open the game
 * with a fixed seed, step frames until the state they need, then compare positions, scores, sounds
 * and log lines. The order matters: the wheel can be steered and the meter read only once the dart
 * is being aimed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bots/DartBot.h"
#include "engine/math/Color.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDart.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::DartBot;
using minigame_test::MiniGameFixture;

// Helpers shared by the darts tests. `open` must come first, since the others look the game up in
// the running scene. The helpers with ASSERT lines return nothing, and a failure there ends only
// the helper, not the test that called it.
class MiniGameDartTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens the darts from the list, up to the
    // start of play (the first dart is on its way in).
    void open(long seed) {
        // Seeded before the list opens, so that numbers drawn from this generator while the game
        // is being set up repeat on each run too.
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        // Buttons are numbered from one and game ids from nought, so button 8 opens the game that
        // logs itself as minigame 7.
        ASSERT_TRUE(driver.tap("mini_ss_btn_8"));
        driver.stepSeconds(0.35);
        ASSERT_NE(darts(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return darts()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    // Looked up afresh on each call, so after a game is closed and another opened this gives the
    // new one, where a pointer kept by the test would still mean the old.
    miniGameDart* darts() const { return driver.find<miniGameDart>("miniGameDart"); }
    engine::Vec2 onScreen(const engine::Vec2& inView) const {
        return darts()->convertToWorldSpace(inView);
    }
    // A finger down on the lower screen, held until the dart is being aimed.
    void startAiming() {
        // The finger stays down on return, so the caller must lift it to throw. The 2 s wait
        // leaves room for a dart still sliding in, which takes 1.1 s.
        ASSERT_TRUE(driver.touchDown(onScreen({320.0f, 150.0f})));
        ASSERT_TRUE(
            driver.stepUntil([&] { return darts()->getDartState() == miniGameDart::Aiming; }, 2.0));
    }
    // The finger pushed `fraction` of the way to the wheel's edge along `angle`.
    void steer(float angle, float fraction) {
        // The knob's centre can travel the wheel's radius less its own, so a fraction of 1 puts
        // the knob against the rim and anything above 1 pulls the finger past it. A finger must
        // already be down, as this only moves it.
        const miniGameDart* game = darts();
        const float reach = game->getWheel()->getContentSize().width * 0.5f -
                            game->getWheelKnob()->getContentSize().width * 0.5f;
        ASSERT_TRUE(driver.touchMove(
            onScreen(game->getWheel()->getPosition() +
                     miniGameMath::getVectorBySpeedAndAngle(reach * fraction, angle))));
    }
    // Steps until the meter reads `value` exactly (its turning points).
    bool meterAt(float value) {
        // Comparing floats with == works because the meter stops on exactly 0 and 1 for a frame. A
        // value in between could be stepped over, and the wait would then run out and give false.
        // At its slowest, 1 per second, a swing up and back takes 2 s, within the 3 s allowed.
        return driver.stepUntil([&] { return darts()->getMeterValue() == value; }, 3.0);
    }
};

TEST_F(MiniGameDartTest, ScoresByTheRingsAndSegmentsOfAStandardBoard) {
    open(1);
    struct Case {
        float radius, angle;  // from the board's centre, degrees counter-clockwise from +x
        int points;
    };
    // Radii sit just inside and exactly on each ring edge, and an edge belongs to the ring outside
    // it: 10.9 scores 50 but 11 scores 25. The band from 108 to 123 triples (6 becomes 18), the
    // one from 181 to 196 doubles, and 196 is off the board. Segments are 18 degrees wide and
    // centred on their angle, so the 6 ends at 9 degrees: 8.9 gives 6, 9.1 gives 13.
    const Case cases[] = {
        {0, 0, 50},      {10.9f, 90, 50},  {11, 90, 25},   {15, 0, 25},    {19.9f, 0, 25},
        {20, 0, 6},      {60, 0, 6},       {107.9f, 0, 6}, {108, 0, 18},   {115, 0, 18},
        {122.9f, 0, 18}, {123, 0, 6},      {180.9f, 0, 6}, {181, 0, 12},   {195.9f, 0, 12},
        {196, 0, 0},     {300, 0, 0},      {115, 90, 60},  {188, 90, 40},  {60, 180, 11},
        {115, 270, 9},   {60, 18, 13},     {60, 8.9f, 6},  {60, 9.1f, 13}, {60, 352, 6},
        {60, 359.5f, 6}, {60, 350.9f, 10}, {60, 342, 10},  {190, 162, 28},
    };
    const engine::Vec2 centre = darts()->getBoardCenter();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.angle << "°");
        // Axis directions exactly, so the ring edges are met to the unit.
        const engine::Vec2 offset = c.angle == 0     ? engine::Vec2{c.radius, 0}
                                    : c.angle == 90  ? engine::Vec2{0, c.radius}
                                    : c.angle == 180 ? engine::Vec2{-c.radius, 0}
                                    : c.angle == 270
                                        ? engine::Vec2{0, -c.radius}
                                        : miniGameMath::getVectorBySpeedAndAngle(c.radius, c.angle);
        EXPECT_EQ(darts()->getResScore(centre + offset), c.points);
    }
}

TEST_F(MiniGameDartTest, TheBoardPictureShowsItsRingsOnTheScoringRadii) {
    open(2);
    // The board's centre is given in the play layer's space, so it has to be converted before it
    // can pick pixels out of the rendered frame.
    const engine::Vec2 centre =
        darts()->getPlayLayer()->convertToWorldSpace(darts()->getBoardCenter());
    const testing_support::FrameImage frame = driver.renderFrame();
    const engine::Color4B red{232, 72, 63, 255}, green{63, 180, 106, 255},
        cream{246, 231, 200, 255}, black{47, 43, 54, 255}, rim{31, 28, 36, 255};
    struct Case {
        float radius, angle;
        engine::Color4B colour;
    };
    // Three units inside and outside each edge; the 6 (at +x) is a light
    // segment with green beds, the 20 (straight up) a dark one with red beds.
    const Case cases[] = {
        {8, 0, red},      {14, 0, green},   {17, 0, green},   {23, 0, cream},  {105, 0, cream},
        {111, 0, green},  {120, 0, green},  {126, 0, cream},  {178, 0, cream}, {184, 0, green},
        {193, 0, green},  {202, 0, rim},    {105, 90, black}, {111, 90, red},  {120, 90, red},
        {126, 90, black}, {178, 90, black}, {184, 90, red},   {193, 90, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.angle << "°");
        const engine::Color4B seen =
            frame.at(centre + miniGameMath::getVectorBySpeedAndAngle(c.radius, c.angle));
        EXPECT_TRUE(testing_support::nearColour(seen, c.colour, 30))
            << testing_support::colourText(seen);
    }
}

TEST_F(MiniGameDartTest, ADartSlidesInAndRestsUntilAFingerComesDown) {
    open(3);
    miniGameDart* game = darts();
    const engine::Vec2 rest = game->getRestPos();
    ASSERT_NE(game->getDart(), nullptr);
    EXPECT_EQ(game->getDartState(), miniGameDart::Loading);
    EXPECT_LT(game->getDart()->getPosition().y, rest.y - 150.0f);
    // Counted before the slide and compared after it, so sounds played earlier do not matter.
    const int moves = played("mini_se_move");
    // Up past its rest by 30 in a second, and back down in a tenth.
    float highest = -1000.0f;
    const double start = now();
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            // Sampled on each step, because the dart has already dropped back from its highest
            // point by the time it is Ready.
            highest = std::max(highest, game->getDart()->getPosition().y);
            return game->getDartState() == miniGameDart::Ready;
        },
        2.0));
    // One second up and a tenth down; the margin of 0.05 s is three frames.
    EXPECT_NEAR(now() - start, 1.1, 0.05);
    EXPECT_NEAR(highest, rest.y + 30.0f, 0.5f);
    EXPECT_EQ(game->getDart()->getPosition(), rest);
    EXPECT_EQ(played("mini_se_move"), moves + 1);
    // The ready dart waits at its rest, wherever the last mark was.
    for (int i = 0; i < 60; ++i) {
        // Checked frame by frame for a second, so a drift that came back to the rest would still
        // be caught.
        driver.stepFrames(1);
        ASSERT_EQ(game->getDart()->getPosition(), rest) << "frame " << i;
    }
    EXPECT_FALSE(game->getAimFrame()->isVisible());
}

TEST_F(MiniGameDartTest, AFingerHeldThroughTheLoadAimsOnReadyAndALiftBeforeThrowsNothing) {
    open(4);
    miniGameDart* game = darts();
    ASSERT_TRUE(driver.touchDown(onScreen({320.0f, 150.0f})));
    driver.stepFrames(2);
    EXPECT_TRUE(game->getWheel()->isVisible());
    ASSERT_TRUE(driver.touchUp(onScreen({320.0f, 150.0f})));
    EXPECT_FALSE(game->getWheel()->isVisible());
    // Longer than the 1.1 s slide, so the dart has had time to become Ready and a wrongly
    // remembered press would show by now.
    driver.stepSeconds(1.2);
    EXPECT_EQ(game->getDartState(), miniGameDart::Ready) << "nothing thrown";
    // The count includes the dart in hand, so it is 1 before anything has been thrown.
    EXPECT_EQ(game->getDartCount(), 1);
    EXPECT_FALSE(game->getAimFrame()->isVisible());

    // Lifted and loaded again: the next press aims at once.
    startAiming();
    EXPECT_TRUE(game->getAimFrame()->isVisible());
    EXPECT_TRUE(game->getMeterPointer()->isVisible());
    // The mark starts inside the double ring, which begins at 181.
    EXPECT_LE(game->getAimPos().distance(game->getBoardCenter()), 156.5f);
    ASSERT_TRUE(driver.touchUp(onScreen({320.0f, 150.0f})));
    EXPECT_EQ(game->getDartState(), miniGameDart::Thrown);

    // A finger down while the next dart comes in aims it the moment it is ready.
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getDartState() == miniGameDart::Loading; }, 1.0));
    ASSERT_TRUE(driver.touchDown(onScreen({320.0f, 150.0f})));
    EXPECT_EQ(game->getDartState(), miniGameDart::Loading);
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getDartState() != miniGameDart::Loading; }, 1.5));
    // The wait ended on the first state that was not Loading, so finding Aiming here shows that a
    // held finger leaves no frame resting in Ready.
    EXPECT_EQ(game->getDartState(), miniGameDart::Aiming);
    EXPECT_TRUE(game->getAimFrame()->isVisible());
}

TEST_F(MiniGameDartTest, TheMarkFollowsTheWheelAndNeverLeavesTheBoard) {
    open(5);
    miniGameDart* game = darts();
    driver.stepSeconds(1.2);
    startAiming();
    const engine::Vec2 centre = game->getBoardCenter();
    const float height = game->getViewSize().height;
    steer(30.0f, 1.0f);
    EXPECT_NEAR(game->getWheelForce(), miniGameDart::kMaxWheelForce, 0.01f);
    EXPECT_NEAR(game->getWheelAngle(), 30.0f, 0.01f);
    const engine::Vec2 before = game->getAimPos();
    driver.stepFrames(1);
    // At full force the mark moves 150 units a second, which is 2.5 in one frame.
    EXPECT_NEAR(game->getAimPos().distance(before), 150.0f / 60.0f, 0.01f);
    float farthest = 0.0f;
    // Four seconds at full speed would carry the mark 600 units, far more than it needs to reach
    // the edge from anywhere on the board.
    for (int i = 0; i < 240; ++i) {
        driver.stepFrames(1);
        const engine::Vec2 aim = game->getAimPos();
        farthest = std::max(farthest, aim.distance(centre));
        ASSERT_LE(aim.distance(centre), miniGameDart::kAimLimit + 0.01f) << "frame " << i;
        ASSERT_EQ(game->getAimFrame()->getPosition(), aim);
        // The dart in hand leans after the mark.
        ASSERT_NEAR(game->getDart()->getPosition().x, aim.x, 0.001f);
        // The dart's height follows the mark's at a reduced scale: a mark half-way up the view
        // lifts the dart 50 above its rest.
        ASSERT_NEAR(game->getDart()->getPosition().y,
                    game->getRestPos().y + aim.y / height * 100.0f, 0.001f);
    }
    // Without this the limit check in the loop would also pass for a mark that never got to the
    // edge.
    EXPECT_NEAR(farthest, miniGameDart::kAimLimit, 0.01f);
    EXPECT_NEAR(miniGameMath::getOriginAngle(game->getAimPos() - centre), 30.0f, 5.0f)
        << "pressed against the edge, the mark slides round towards the way the wheel points";

    // Half-way out is (1/2)^1.5 of the full speed; back at the centre, none.
    steer(200.0f, 0.5f);
    // 0.5 to the power 1.5 is about 0.354, so the expected force is about 53 of 150.
    EXPECT_NEAR(game->getWheelForce(), 150.0f * std::pow(0.5f, 1.5f), 0.5f);
    steer(200.0f, 0.0f);
    EXPECT_FLOAT_EQ(game->getWheelForce(), 0.0f);
    // The knob never leaves the wheel however far the finger goes.
    steer(200.0f, 3.0f);
    const engine::Size wheel = game->getWheel()->getContentSize();
    // The knob's position is in the wheel's own space, where the centre is half the wheel's size.
    EXPECT_NEAR(game->getWheelKnob()->getPosition().distance({wheel.width / 2, wheel.height / 2}),
                wheel.width / 2 - game->getWheelKnob()->getContentSize().width / 2, 0.01f);
    EXPECT_NEAR(game->getWheelForce(), miniGameDart::kMaxWheelForce, 0.01f);
}

TEST_F(MiniGameDartTest, TheMeterSwingsBetweenItsEndsAndFasterAfterTheMinute) {
    open(6);
    miniGameDart* game = darts();
    driver.stepSeconds(1.2);
    startAiming();
    EXPECT_TRUE(game->isMeterRising());
    const float start = game->getMeterValue();
    driver.stepFrames(1);
    // The change over one frame times 60 gives the speed per second.
    const float early = (game->getMeterValue() - start) * 60.0f;
    // The speed grows evenly with the time played: 1 at the start, 2.4 after 30 s, 3.8 after 60 s.
    EXPECT_NEAR(early, 1.0f + 2.8f * game->getElapsed() / 60.0f, 0.02f);

    ASSERT_TRUE(meterAt(1.0f));
    EXPECT_FALSE(game->isMeterRising());
    const engine::Sprite* meter = game->getMeterBase();
    const float top = meter->getContentSize().height - 10.0f;
    const bool side = game->getMeterSide();
    // The side decides which end of the meter means a full reading: 10 below the top on one side,
    // 10 above the bottom on the other.
    EXPECT_NEAR(game->getMeterPointer()->getPosition().y, side ? top : 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(game->getAimPower()->getScale(), 1.0f);
    ASSERT_TRUE(meterAt(0.0f));
    EXPECT_TRUE(game->isMeterRising());
    EXPECT_NE(game->getMeterSide(), side) << "each pass through nought changes the side";
    EXPECT_FLOAT_EQ(game->getAimPower()->getScale(), 0.0f);

    // Kept playing past the minute, the meter swings 3.8 times as fast.
    ASSERT_TRUE(driver.touchUp(onScreen({320.0f, 150.0f})));
    while (game->getElapsed() < 61.0f) {
        // The clock is set back to 30 s every half second, so the round cannot end while the
        // elapsed time, which this does not touch, runs past the minute.
        game->getTimerBar()->setCurTime(30.0f);
        driver.stepFrames(30);
    }
    ASSERT_TRUE(driver.stepUntil([&] { return game->getDartState() == miniGameDart::Ready; }, 2.0));
    startAiming();
    const float late = game->getMeterValue();
    driver.stepFrames(1);
    // The speed stops growing at the minute. Unlimited, it would be over 3.84 by 61 s, outside the
    // margin of 0.02.
    EXPECT_NEAR((game->getMeterValue() - late) * 60.0f, 3.8f, 0.02f);
}

TEST_F(MiniGameDartTest, AThrowLandsAsFarFromTheMarkAsTheMeterReads) {
    open(7);
    miniGameDart* game = darts();
    driver.stepSeconds(1.2);
    struct Case {
        float meter;
        float spread;
    };
    // Only the ends of the meter are tried, as `meterAt` can stop on no other reading with
    // certainty.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, miniGameDart::kMaxSpread}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        ASSERT_TRUE(
            driver.stepUntil([&] { return game->getDartState() == miniGameDart::Ready; }, 2.0));
        startAiming();
        ASSERT_TRUE(meterAt(c.meter));
        // Read before the finger lifts, as the landing point is measured from where the mark stood
        // at the throw.
        const engine::Vec2 mark = game->getAimPos();
        const int score = game->getScore(), count = game->getDartCount();
        const int hits = played("mini_se_hitted");
        ASSERT_TRUE(driver.touchUp(onScreen({320.0f, 150.0f})));
        // Held because the game moves on to another dart at the landing and this one later leaves
        // the scene; the checks on its opacity and parent need it alive.
        const engine::RefPtr<engine::Sprite> dart(game->getDart());
        EXPECT_EQ(dart->getName(), "mini_dt_dart_n_0");
        EXPECT_FALSE(game->getAimFrame()->isVisible());
        // Only the distance is compared, so the test does not depend on the direction in which the
        // throw strays.
        EXPECT_NEAR(game->getHitPos().distance(mark), c.spread, 0.01f);
        // Just over the half second of flight, so the dart is in the board and the landing has
        // been scored.
        driver.stepSeconds(0.51);
        EXPECT_NEAR(dart->getPosition().distance(game->getHitPos()), 0.0f, 0.01f);
        EXPECT_FLOAT_EQ(dart->getScale(), 0.3f);
        EXPECT_EQ(game->getScore(), score + game->getResScore(game->getHitPos()));
        EXPECT_EQ(game->getDartCount(), count + 1);
        EXPECT_EQ(game->getDartState(), miniGameDart::Loading);
        EXPECT_NE(game->getDart(), dart.get()) << "the next dart comes in";
        EXPECT_EQ(played("mini_se_hitted"), hits + 1);
        // It stays 5 s in the board, then fades out over 2 s and is gone.
        driver.stepSeconds(4.9);
        // About 4.9 s after the landing, just short of the fade. The next 2.2 s take it to about
        // 7.1 s, past the end of the fade at 7.
        EXPECT_EQ(dart->getOpacity(), 255);
        EXPECT_NE(dart->getParent(), nullptr);
        driver.stepSeconds(2.2);
        EXPECT_EQ(dart->getParent(), nullptr);
    }
}

TEST_F(MiniGameDartTest, AKnobAsWideAsItsWheelCannotSteer) {
    open(8);
    miniGameDart* game = darts();
    EXPECT_LT(game->getWheelKnob()->getContentSize().width,
              game->getWheel()->getContentSize().width)
        << "the shipped knob has room to travel";
    // Gives the knob the wheel's own picture, so both are equally wide and the knob has no room to
    // travel.
    miniFrameSprite::setFrame(game->getWheelKnob(), "mini_dt_control_wheel.png");
    driver.stepSeconds(1.2);
    startAiming();
    const engine::Vec2 before = game->getAimPos();
    steer(45.0f, 1.0f);
    // With no travel `steer` only puts the finger on the wheel's centre, so this moves it well off
    // centre to make a real push.
    ASSERT_TRUE(driver.touchMove(onScreen(game->getWheel()->getPosition() + engine::Vec2{80, 80})));
    driver.stepFrames(10);
    EXPECT_FLOAT_EQ(game->getWheelForce(), 0.0f);
    EXPECT_EQ(game->getAimPos(), before);
    // A force worked out as a share of a travel of nought would divide by zero, and the bad number
    // would spread through the mark to the dart.
    EXPECT_TRUE(std::isfinite(game->getDart()->getPosition().x));
    EXPECT_TRUE(loggedContaining("as wide as the wheel"));
}

TEST_F(MiniGameDartTest, ADartLandingAfterTheWhistleAddsNothing) {
    open(9);
    miniGameDart* game = darts();
    driver.stepSeconds(1.2);
    startAiming();
    // Straight at the bull with a calm meter: a sure 50 if it counted.
    DartBot steering(driver);
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            // The bot acts inside the condition, once per check, and the wait ends as soon as it
            // has let the dart go.
            steering.act(game, testing_support::TestDriver::kFrame);
            return game->getDartState() == miniGameDart::Thrown;
        },
        10.0));
    // The landing point is settled at the throw, so the 50 is known while the dart is still in the
    // air.
    ASSERT_EQ(game->getResScore(game->getHitPos()), 50);
    const engine::RefPtr<miniGameDart> held(game);
    // Less than the half second of flight, so time runs out before the dart lands.
    game->getTimerBar()->setCurTime(0.2f);
    driver.stepSeconds(0.6);
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    // The count goes from 1 to 2 at the landing, so the landing ran its course and only the points
    // were withheld.
    EXPECT_EQ(game->getDartCount(), 2) << "the dart still lands";
    EXPECT_EQ(game->getScore(), 0);
    driver.stepSeconds(1.5);  // the next dart loads under the game-over screen
    EXPECT_EQ(countLogged("minigame 7: score 0 target 400 failed"), 1) << "one end report";
}

TEST_F(MiniGameDartTest, TheBotWinsAndAnIdlePlayerLoses) {
    open(10);
    miniGameDart* game = darts();
    const engine::RefPtr<miniGameDart> held(game);
    DartBot bot(driver);
    // Ten seconds more than the round's minute, so the game ends by its own clock and not by the
    // bot's limit.
    ASSERT_TRUE(bot.play(game, 70.0));
    EXPECT_GE(game->getScore(), game->getTargetScore());
    EXPECT_GE(game->getDartCount(), 15);
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_TRUE(loggedContaining("minigame 7: score " + std::to_string(game->getScore()) +
                                 " target 400 success"));
    EXPECT_EQ(stored(miniGameDart::kGameId), std::to_string(game->getScore()));
    // Closed before the second round so that `darts` finds the new game. `game` still points to
    // the first one, kept alive by `held`, which is why the checks below call `darts` instead.
    shared->closeMiniGames();
    driver.stepFrames(1);

    open(10);
    driver.stepSeconds(61.0);
    EXPECT_EQ(darts()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(darts()->getScore(), 0);
    // Still the first dart, as no finger ever came down to throw it.
    EXPECT_EQ(darts()->getDartCount(), 1);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
