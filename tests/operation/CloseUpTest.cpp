#include "OperationFixture.h"
#include "engine/audio/AudioEngine.h"

namespace operation_test {
namespace {

// The arm X-ray of the second stage: the uncle's bar offers the cuff and the
// pliers first, then the X-ray, dropped on the swollen arm.
class ArmXrayTest : public OperationTest {
protected:
    void openTheCloseUp() {
        ASSERT_NE(open(0, 2), nullptr);
        for (int move = 0; move < 3; ++move)
            ASSERT_TRUE(player.playOnce());
        ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_sbxg"); }, 10));
        ASSERT_TRUE(player.playOnce());
        ASSERT_TRUE(driver.stepUntil([&] { return driver.find("Panel_jiegu"); }, 5));
        loop = loopId();
        ASSERT_NE(loop, 0u);
    }
    static unsigned loopId() {
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents())
            if (event.kind == engine::AudioEvent::Kind::EffectPlay && event.loop &&
                event.path.find("sound_dj_xguang") != std::string::npos)
                return event.id;
        return 0;
    }
    static bool stopped(unsigned id) {
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents())
            if ((event.kind == engine::AudioEvent::Kind::EffectStop && event.id == id) ||
                event.kind == engine::AudioEvent::Kind::EffectsStopAll)
                return true;
        return false;
    }
    bool finished() const {
        return game()->getPropToNowPropStutas("dj_sbxg") && !driver.find("Panel_jiegu") &&
               !game()->getDragProp() && game()->isPropTouchEnabled();
    }
    unsigned loop = 0;
};

TEST_F(ArmXrayTest, TheLoopStopsAtThePromptAndATapSetsTheBone) {
    openTheCloseUp();
    driver.stepSeconds(1.6);
    EXPECT_FALSE(stopped(loop));
    EXPECT_FALSE(driver.find("zdx_sb_ts")->isVisible());
    driver.stepSeconds(0.2);
    EXPECT_TRUE(stopped(loop)) << "the prompt comes at 1.7 s and stops the scan's sound";
    EXPECT_TRUE(driver.find("zdx_sb_ts")->isVisible());
    ASSERT_TRUE(driver.tap("Panel_jiegu"));
    EXPECT_TRUE(driver.stepUntil([&] { return finished(); }, 3.0));
    EXPECT_TRUE(driver.find("dj_yaogao")->isVisible());
}

// A tap before the prompt ends the close-up before its scan does: the
// looping sound must not play on.
TEST_F(ArmXrayTest, ATapBeforeThePromptStillStopsTheLoop) {
    openTheCloseUp();
    driver.stepSeconds(0.3);
    ASSERT_TRUE(driver.tap("Panel_jiegu"));
    ASSERT_TRUE(driver.stepUntil([&] { return finished(); }, 3.0));
    EXPECT_TRUE(stopped(loop));
}

// The X-ray's long animation ending while the close-up waits changes
// nothing: the tap still finishes it once, and a second tap does nothing.
TEST_F(ArmXrayTest, WaitingPastTheAnimationThenTappingFinishesOnce) {
    openTheCloseUp();
    driver.stepSeconds(100.0);
    ASSERT_NE(driver.find("Panel_jiegu"), nullptr) << "the close-up waits for its tap";
    EXPECT_NE(game()->getDragProp(), nullptr);
    ASSERT_TRUE(driver.tap("Panel_jiegu"));
    driver.stepFrames(5);
    driver.tap("Panel_jiegu");
    EXPECT_TRUE(driver.stepUntil([&] { return finished(); }, 3.0));
    EXPECT_TRUE(pulsing("dj_yaogao"));
}

// The stage ends once, however often the end is reached.
TEST_F(OperationTest, TheStageEndsOnce) {
    ASSERT_NE(open(3, 1), nullptr);
    game()->createResult(1);
    game()->createResult(1);
    driver.stepFrames(2);
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(played("sound_GameOver"), 1);
}

}  // namespace
}  // namespace operation_test
