/*
 * Tests rewarded videos from two sides: RewardVideoBase against a fake ad package whose readiness
 * and events the test controls, and the on-screen button with whatever package the fixture's
 * set-up provides. The fake is installed before videos->init(), and the listener it gets through
 * start() is how a test later sends events. The button tests move time in steps and read the
 * outcome from gems, saved gems, tracked counts, sounds and log lines. Tests that use the fake set
 * the global instance back to null at their end, because the fake is a local object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/bridge/VideoAdPackage.h"
#include "platform/RewardVideoBase.h"
#include "platform/UIVideo.h"
#include "screens/UIReward.h"
#include "support/GameScreenFixture.h"

namespace {

// A package whose readiness the test sets; shows succeed when ready and
// are written down, events come only when the test sends them.
class FakePackage : public engine::VideoAdPackage {
public:
    void start(engine::VideoAdListener* l) override { listener = l; }
    bool isVungleCacheAvailable() const override { return vungle; }
    // The one zone that can become active is AdColony2, and just while adColony is set; a show of
    // another zone is refused.
    int getAdColonyZoneStatus(const std::string& zone) const override {
        return zone == "AdColony2" && adColony ? kZoneStatusActive : 1;
    }
    // Asks the same status function that callers query, so readiness and showing cannot disagree.
    // A refused show leaves no entry in shown.
    bool showAdColonyZone(const std::string& zone) override {
        if (getAdColonyZoneStatus(zone) != kZoneStatusActive) return false;
        shown += "adcolony:" + zone + " ";
        return true;
    }
    bool playVunglePlacement(const std::string& placement) override {
        if (!vungle) return false;
        shown += "vungle:" + placement + " ";
        return true;
    }

    // Null until start() is called. The fake does not own it.
    engine::VideoAdListener* listener = nullptr;
    bool vungle = false;
    bool adColony = false;
    // Shows are appended in order, each with a trailing space, so one string comparison checks
    // which network played, in what order and how often.
    std::string shown;
};

class RewardVideoTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // A skip in the base SetUp() ends just that function, so this one has to check for it
        // before it goes on.
        if (IsSkipped()) return;
        UIReward::installAsGemReward();
        QFPlatforms::getInstance()->initPlatformEnvs();
    }

    // The button is a child of the screen and goes with it, which the last test relies on.
    UIVideo* addButton() {
        UIVideo* video = UIVideo::create({320.0f, 918.0f});
        screen->addChild(video, 99999);
        return video;
    }
    engine::Node* button() { return driver.find("Button_Video"); }
    // Sends the app to the background and straight back, and tells whether the director was paused
    // in between. The resume comes before the return, so a test can probe in mid-course and keep
    // stepping time.
    bool backgroundPauses() {
        QFPlatforms::getInstance()->onAppPaused();
        const bool paused = director->isPaused();
        QFPlatforms::getInstance()->onAppResume();
        return paused;
    }
};

TEST_F(RewardVideoTest, ReadinessFollowsTheAskedNetwork) {
    FakePackage fake;
    engine::VideoAdPackage::setInstance(&fake);
    RewardVideoBase* videos = RewardVideoBase::getInstance();
    videos->init();
    // The first two fields are the readiness to set, the last three the expected answers. With
    // {true, false, true, true, false} Vungle alone is ready: "any" and Vungle answer true,
    // AdColony false.
    struct Case {
        bool vungle, adColony, any, vungleOnly, adColonyOnly;
    };
    for (const Case c :
         {Case{false, false, false, false, false}, Case{true, false, true, true, false},
          Case{false, true, true, false, true}, Case{true, true, true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.vungle) + "/" + std::to_string(c.adColony));
        fake.vungle = c.vungle;
        fake.adColony = c.adColony;
        EXPECT_EQ(videos->isReady(AdVideoAny), c.any);
        EXPECT_EQ(videos->isReady(AdVideoVungle), c.vungleOnly);
        EXPECT_EQ(videos->isReady(AdVideoAdColony), c.adColonyOnly);
    }
    // AdColony's ready zone goes first; Vungle only when no zone can play.
    EXPECT_TRUE(videos->show({}));
    // The loop's last case left both networks ready, so the show had a real choice; the exact
    // string also proves that Vungle was not started as well.
    EXPECT_EQ(fake.shown, "adcolony:AdColony2 ");
    engine::VideoAdPackage::setInstance(nullptr);
    EXPECT_FALSE(videos->isReady(AdVideoAny)) << "no package, no videos";
}

TEST_F(RewardVideoTest, APauseInTheBackgroundWorksAfterAShowThatFailedOrAVideoWithoutReward) {
    FakePackage fake;
    engine::VideoAdPackage::setInstance(&fake);
    RewardVideoBase* videos = RewardVideoBase::getInstance();
    videos->init();

    // Neither network is ready yet, so the show is refused. The playing flag must stay down, or
    // the next background pause would be held back.
    EXPECT_FALSE(videos->show({}));
    EXPECT_FALSE(videos->getIsPlayingVedio());
    EXPECT_TRUE(backgroundPauses()) << "nothing is on screen";

    fake.adColony = true;
    std::vector<int> statuses;
    ASSERT_TRUE(
        videos->show([&](AdVideoStatus status, std::intptr_t) { statuses.push_back(status); }));
    // The fake's show only writes an entry, so the test has to report the start itself.
    fake.listener->onAdColonyStarted();
    EXPECT_FALSE(backgroundPauses()) << "the video has the screen";
    // The viewer leaves early: finished, then a reward without success.
    fake.listener->onAdColonyFinished();
    // The event names 5 gems but carries success = false, so the callback gets no further status
    // and the list below stays at two entries.
    fake.listener->onAdColonyReward("AdColony2", "gems", 5, false);
    EXPECT_FALSE(videos->getIsPlayingVedio());
    EXPECT_TRUE(backgroundPauses());
    EXPECT_EQ(statuses, (std::vector<int>{AdVideoStarted, AdVideoFinished}));
    EXPECT_TRUE(logged("#####onAdColonyStarted#####"));
    engine::VideoAdPackage::setInstance(nullptr);
}

TEST_F(RewardVideoTest, TheButtonShowsWhenAVideoIsReadyAndTwoPressesPayOneReward) {
    addButton();
    ASSERT_NE(button(), nullptr);
    driver.stepSeconds(0.9);
    EXPECT_FALSE(button()->isVisible()) << "ready at 0.5 s, seen at the poll at 1 s";
    driver.stepSeconds(0.2);
    ASSERT_TRUE(button()->isVisible());

    ASSERT_TRUE(driver.tap("Button_Video"));
    // The video player is the host's overlay; the game's button is still
    // there under it and takes a second press before the video is on.
    ASSERT_TRUE(driver.tap("Button_Video"));
    // Both presses are tracked and both click, yet the log count further down allows one video
    // only.
    EXPECT_EQ(trackedCount("click_vedio"), 2);
    EXPECT_EQ(played("btn_click"), 2);
    EXPECT_TRUE(RewardVideoBase::getInstance()->getIsPlayingVedio());
    EXPECT_FALSE(backgroundPauses());

    driver.stepSeconds(1.2);  // the video ends with its reward
    EXPECT_FALSE(RewardVideoBase::getInstance()->getIsPlayingVedio());
    EXPECT_EQ(gems(), 0) << "the pop-up comes 2 s after the reward";
    driver.stepSeconds(2.1);
    EXPECT_EQ(gems(), 5);
    // Longer than another 2 s wait, so a second payment would have shown up by now.
    driver.stepSeconds(4.0);
    EXPECT_EQ(gems(), 5) << "one reward event pays once";
    int videosPlayed = 0;
    for (const std::string& line : logLines)
        videosPlayed += line.starts_with("host: playing a");
    EXPECT_EQ(videosPlayed, 1);
    EXPECT_EQ(savedGems(), 5);
}

// The payment must not hang on the button: the reward event has come, but the 2 s wait before the
// pop-up is still running when the screen and its button go.
TEST_F(RewardVideoTest, AVideoWatchedIsPaidWhenItsScreenIsReplacedDuringTheWait) {
    addButton();
    driver.stepSeconds(1.1);
    ASSERT_TRUE(driver.tap("Button_Video"));
    driver.stepSeconds(1.2);
    // Either network may have played. The reward has to be in the log first, so that the removal
    // falls inside the wait and not before the reward.
    ASSERT_TRUE(logged("#####onAdColonyReward#####") || logged("#####onVungleReward#####"));
    // The player leaves: the screen with the button goes.
    screen->removeFromParent();
    // The fixture's pointer is cleared because removing the node may have freed it.
    screen = nullptr;
    driver.stepSeconds(2.1);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(savedGems(), 5);
}

}  // namespace
