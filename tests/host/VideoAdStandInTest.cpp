#include "HostTestSupport.h"
#include "engine/bridge/VideoAdListener.h"
#include "engine/bridge/VideoAdPackage.h"

namespace host_tests {
namespace {

// Writes down every event the package sends, as "name(arguments)".
class RecordingListener : public engine::VideoAdListener {
public:
    std::vector<std::string> events;

    void onVungleCacheAvailable() override { events.push_back("vungleCache"); }
    void onVungleStarted() override { events.push_back("vungleStarted"); }
    void onVungleFinished() override { events.push_back("vungleFinished"); }
    void onVungleReward() override { events.push_back("vungleReward"); }
    void onVungleAdViewed() override { events.push_back("vungleViewed"); }
    void onAdColonyAvailabilityChanged(const std::string& zone, bool available) override {
        events.push_back("adColonyAvailable(" + zone + ", " + (available ? "1" : "0") + ")");
    }
    void onAdColonyStarted() override { events.push_back("adColonyStarted"); }
    void onAdColonyFinished() override { events.push_back("adColonyFinished"); }
    void onAdColonyReward(const std::string& zone, const std::string& currency, int amount,
                          bool success) override {
        events.push_back("adColonyReward(" + zone + ", " + currency + ", " +
                         std::to_string(amount) + ", " + (success ? "1" : "0") + ")");
    }

    // Hands over the events so far and leaves the list empty, so each comparison covers only what
    // came since the last one.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

class VideoAdStandInTest : public HostFixture {
protected:
    // Installs a host whose videos are ready after 2 s and play for 3 s; the step lengths in the
    // tests are chosen around these two numbers. The settings must be passed to install(), before
    // the package is started.
    engine::VideoAdPackage& start(bool neverAvailable = false) {
        HostSettings settings;
        settings.videoReadyAfterSeconds = 2.0;
        settings.videoPlaySeconds = 3.0;
        settings.videosNeverAvailable = neverAvailable;
        install(settings);
        engine::VideoAdPackage* package = engine::VideoAdPackage::getInstance();
        EXPECT_EQ(package, &host->getVideos());
        package->start(&listener);
        return *package;
    }

    RecordingListener listener;
};

TEST_F(VideoAdStandInTest, NetworksHaveVideosAfterTheConfiguredDelay) {
    engine::VideoAdPackage& videos = start();
    EXPECT_FALSE(videos.isVungleCacheAvailable());
    EXPECT_EQ(videos.getAdColonyZoneStatus("AdColony1"), VideoAdStandIn::kZoneStatusLoading);
    // Asking for a video too early is refused with false and leaves no event behind.
    EXPECT_FALSE(videos.showAdColonyZone("AdColony1"));
    EXPECT_FALSE(videos.playVunglePlacement("Vungle1"));
    // Just short of the 2 s delay; the next step brings the total to 2.1 s.
    stepSeconds(1.9);
    EXPECT_TRUE(listener.events.empty());

    stepSeconds(0.2);
    EXPECT_TRUE(videos.isVungleCacheAvailable());
    EXPECT_EQ(videos.getAdColonyZoneStatus("AdColony1"), engine::VideoAdPackage::kZoneStatusActive);
    EXPECT_EQ(videos.getAdColonyZoneStatus("AdColony2"), engine::VideoAdPackage::kZoneStatusActive);
    EXPECT_EQ(videos.getAdColonyZoneStatus("AdColony3"), 0);
    // The order counts in this comparison: Vungle first, then the zones by number.
    EXPECT_EQ(listener.take(),
              (std::vector<std::string>{"vungleCache", "adColonyAvailable(AdColony1, 1)",
                                        "adColonyAvailable(AdColony2, 1)"}));
    // Refused although a Vungle video is ready, because the name of the placement is checked too.
    EXPECT_FALSE(videos.playVunglePlacement("Vungle2"));
}

TEST_F(VideoAdStandInTest, AnAdColonyVideoPlaysOverTheGameThenRewards) {
    engine::VideoAdPackage& videos = start();
    // Past the 2 s delay, so videos are ready; take() then drops the events that say so.
    stepSeconds(2.1);
    listener.take();

    ASSERT_TRUE(videos.showAdColonyZone("AdColony2"));
    // Nothing is reported from inside the call, and no second video starts.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(videos.playVunglePlacement("Vungle1"));
    // The video counts as playing as soon as the call returns, even though its started event waits
    // for the next frame.
    EXPECT_TRUE(host->getVideos().isPlaying());
    EXPECT_TRUE(host->getOverlay().hasModalPanel());
    // Taps during the video are the player's and end nothing.
    EXPECT_TRUE(tap({320.0f, 480.0f}));
    EXPECT_TRUE(host->getVideos().isPlaying());

    stepFrames(1);
    // The zone is reported as used up before the start of its video.
    EXPECT_EQ(listener.take(),
              (std::vector<std::string>{"adColonyAvailable(AdColony2, 0)", "adColonyStarted"}));
    // With the frame above this stays just under the 3 s of the video, so no end may be reported
    // yet. The following 0.3 s passes it.
    stepSeconds(2.8);
    EXPECT_TRUE(listener.events.empty());
    stepSeconds(0.3);
    // The end comes before the reward, which names the zone, the currency, the amount and success.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"adColonyFinished",
                                                         "adColonyReward(AdColony2, gems, 5, 1)"}));
    EXPECT_FALSE(host->getVideos().isPlaying());
    EXPECT_FALSE(host->getOverlay().hasModalPanel());

    // The zone loads its next video after the delay.
    EXPECT_EQ(videos.getAdColonyZoneStatus("AdColony2"), VideoAdStandIn::kZoneStatusLoading);
    stepSeconds(2.1);
    EXPECT_EQ(listener.take(), std::vector<std::string>{"adColonyAvailable(AdColony2, 1)"});
}

TEST_F(VideoAdStandInTest, AVungleVideoSendsStartedFinishedRewardAndViewed) {
    engine::VideoAdPackage& videos = start();
    stepSeconds(2.1);
    listener.take();

    ASSERT_TRUE(videos.playVunglePlacement("Vungle1"));
    // The cache is used up by the call itself, before a frame has passed.
    EXPECT_FALSE(videos.isVungleCacheAvailable());
    // One step covers the start and the whole 3 s, so all four events arrive together and their
    // order is what is checked.
    stepSeconds(3.1);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"vungleStarted", "vungleFinished",
                                                         "vungleReward", "vungleViewed"}));
    stepSeconds(2.1);
    // Only the return of the cache has an event. Its loss above sent none, unlike the zones, which
    // report both.
    EXPECT_EQ(listener.take(), std::vector<std::string>{"vungleCache"});
}

TEST_F(VideoAdStandInTest, TheNeverAvailableSettingKeepsEveryNetworkEmpty) {
    engine::VideoAdPackage& videos = start(true);
    // Five times the delay after which videos would otherwise be ready.
    stepSeconds(10.0);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(videos.isVungleCacheAvailable());
    // Only the active status is ruled out; which other one the zone has is left open.
    EXPECT_NE(videos.getAdColonyZoneStatus("AdColony1"), engine::VideoAdPackage::kZoneStatusActive);
    EXPECT_FALSE(videos.showAdColonyZone("AdColony1"));
    EXPECT_FALSE(videos.playVunglePlacement("Vungle1"));
}

TEST_F(VideoAdStandInTest, TheHostTakesItsPackageAwayWhenItGoes) {
    start();
    // Destroyed while the 2 s delay is still running, so a timer is pending at this moment.
    host.reset();
    EXPECT_EQ(engine::VideoAdPackage::getInstance(), nullptr);
    // Its pending timers died with it.
    stepSeconds(3.0);
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
}  // namespace host_tests
