/*
 * Tests the layer between the game and its host app: calls that go out through the host bridge,
 * the defaults used when the host has no such method, and the effects of start-up, pause and
 * resume. FakeHost registers functions on the shared bridge, which note name and arguments as one
 * line of text; a test calls QFPlatforms and compares the lines. The other tests look at the log,
 * the audio engine, the scheduler or the recorded links instead. Much of this state lives in
 * singletons, so the fixture sets up and clears what would leak into the next test.
 */
#include "platform/QFPlatforms.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/device/OpenUrl.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/PlatformSettings.h"

namespace {

using engine::HostValue;
using Kind = engine::AudioEvent::Kind;

// Tries the kinds in turn, as get_if gives null for a kind the value does not hold. Strings are
// put in quotes, so an empty argument stays visible as '' and a number differs from the same
// digits in a string.
std::string describe(const HostValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::string* s = std::get_if<std::string>(&value)) return "'" + *s + "'";
    return "void";
}

// A host with the eleven methods: each writes down its name and arguments;
// the answers are set by the test.
class FakeHost {
public:
    FakeHost() {
        // The signatures use the JNI notation: (I)V takes an int and returns nothing. Name and
        // signature must both fit what the game asks for, because a method with another signature
        // counts as missing.
        const char* voids[][2] = {{"showAdView", "(I)V"},
                                  {"setAdViewPos", "(I)V"},
                                  {"showInterAdView", "()V"},
                                  {"trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V"},
                                  {"saveImageToGallery", "(Ljava/lang/String;)V"},
                                  {"shake", "()V"},
                                  {"jniCallSendMail", "()V"}};
        for (const auto& [name, signature] : voids)
            add(name, signature, HostValue{});
        add("isInstallApp", "(Ljava/lang/String;)Z", true);
        add("getGamePackageName", "()Ljava/lang/String;", std::string("com.host.app"));
        add("getVersion", "()Ljava/lang/String;", std::string("2.3.4"));
        // Registered apart from the others because its answer is read from onlineValue at the time
        // of the call. The ones made by add return the result they were registered with.
        bridge().registerMethod("getOnLineConfig", "(Ljava/lang/String;)Ljava/lang/String;",
                                [this](const std::vector<HostValue>& args) -> HostValue {
                                    record("getOnLineConfig", args);
                                    return onlineValue;
                                });
    }

    static engine::HostBridge& bridge() { return engine::HostBridge::getInstance(); }

    // Hands over the list and leaves an empty one behind, so a later call would return just what
    // came after this one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    std::string onlineValue;

private:
    void add(const std::string& name, const std::string& signature, HostValue result) {
        // The stored function keeps a pointer to this object, so the host has to stay alive, and
        // in place, for as long as the bridge may call it. Name and result are copied into the
        // function.
        bridge().registerMethod(name, signature,
                                [this, name, result](const std::vector<HostValue>& args) {
                                    record(name, args);
                                    return result;
                                });
    }
    void record(const std::string& name, const std::vector<HostValue>& args) {
        std::string call = name;
        for (const HostValue& arg : args)
            call += " " + describe(arg);
        calls.push_back(call);
    }

    std::vector<std::string> calls;
};

class QFPlatformsTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Keeps the tests from opening real links; the addresses are put on a list instead. The
        // list is shared, so it is emptied before each test.
        engine::OpenUrl::setRecordOnly(true);
        engine::OpenUrl::clearOpenedUrls();
    }
    void TearDown() override {
        // Undoes the switch and drops the audio events before the base class tears down, so a
        // later test starts without them.
        engine::OpenUrl::setRecordOnly(false);
        engine::AudioEngine::getInstance().clearEvents();
        PlatformTest::TearDown();
    }

    QFPlatforms* platforms = QFPlatforms::getInstance();
};

TEST_F(QFPlatformsTest, HostMethodsGetTheirArgumentsAndTheirAnswersAreUsed) {
    FakeHost host;
    // The short form still fills all three host arguments, with an empty text and 0.
    platforms->trackEvent("click_vedio");
    // The order changes on the way: the number is given second here but reaches the host last,
    // after the parameter text.
    platforms->trackEventWithParams("mini_win", 3, "game=darts");
    platforms->saveImageToPhotos("/w/GamePic_1.jpg");
    platforms->showInterAD();
    platforms->deviceVibrate();
    platforms->openSendMail();
    EXPECT_TRUE(platforms->isInstallApp("com.other"));
    EXPECT_EQ(platforms->getTargetPlatformString(), "com.host.app");
    EXPECT_EQ(platforms->getCurrentAppVersion(), "2.3.4");
    // Set after the host was registered, which works because the value is looked up when the
    // method is called.
    host.onlineValue = "on";
    EXPECT_EQ(platforms->getOnLineConfig_String("mode"), "on");
    const std::vector<std::string> expected = {
        "trackEvent 'click_vedio' '' 0",
        "trackEvent 'mini_win' 'game=darts' 3",
        "saveImageToGallery '/w/GamePic_1.jpg'",
        "showInterAdView",
        "shake",
        "jniCallSendMail",
        "isInstallApp 'com.other'",
        "getGamePackageName",
        "getVersion",
        "getOnLineConfig 'mode'",
    };
    EXPECT_EQ(host.takeCalls(), expected);
    EXPECT_TRUE(logged("show intAd"));
    // The online value is logged after a line of 28 asterisks.
    const auto stars = std::find(logLines.begin(), logLines.end(), std::string(28, '*'));
    // These two checks end the test when they fail, since the next line reads the entry after the
    // asterisks and must not run past the end of the log.
    ASSERT_NE(stars, logLines.end());
    ASSERT_NE(stars + 1, logLines.end());
    EXPECT_EQ(*(stars + 1), "on");
}

TEST_F(QFPlatformsTest, AMissingHostMethodLogsItsLineAndGivesTheDefault) {
    // No host at all, and one method with a signature the game does not use.
    FakeHost::bridge().registerMethod("getVersion", "()I",
                                      [](const std::vector<HostValue>&) { return HostValue{7}; });
    platforms->setAdView(true, nullptr);
    platforms->setAdPos(1);
    platforms->showInterAD();
    platforms->trackEvent("unlock_prop");
    platforms->saveImageToPhotos("/w/GamePic_1.jpg");
    platforms->deviceVibrate();
    platforms->openSendMail();
    EXPECT_FALSE(platforms->isInstallApp("com.other"));
    EXPECT_EQ(platforms->getTargetPlatformString(), "");
    EXPECT_EQ(platforms->getCurrentAppVersion(), "1.0");
    EXPECT_EQ(platforms->getOnLineConfig_String("mode"), "");
    EXPECT_FALSE(platforms->getOnLineConfig_Bool("mode"));
    EXPECT_EQ(platforms->getOnLineConfig_Int("mode"), 0);
    // The two banner calls log one line each. The interstitial logs its attempt first and the
    // error after it. Vibration, mail and the queries fail without a line, so the comparison also
    // proves their silence.
    const std::vector<std::string> expected = {"Ad error",       "Ad error",
                                               "show intAd",     "intAd error",
                                               "Tracking error", "saveImageToGallery error"};
    EXPECT_EQ(logLines, expected);
}

TEST_F(QFPlatformsTest, OnlineConfigBoolIsExactlyTrueAndIntIsTheLeadingNumber) {
    FakeHost host;
    // The two readings differ on purpose: " true" is not true, as the text must match exactly,
    // while " 12" is 12, as the number skips a leading blank. A number stops at the first other
    // character, so "42abc" is 42 and "abc12" is 0.
    const struct {
        std::string value;
        bool asBool;
        int asInt;
    } cases[] = {
        {"true", true, 0},  {"TRUE", false, 0},   {" true", false, 0}, {"true ", false, 0},
        {"1", false, 1},    {"42abc", false, 42}, {"", false, 0},      {"-7", false, -7},
        {" 12", false, 12}, {"abc12", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.value + "'");
        host.onlineValue = c.value;
        EXPECT_EQ(platforms->getOnLineConfig_Bool("key"), c.asBool);
        EXPECT_EQ(platforms->getOnLineConfig_Int("key"), c.asInt);
    }
}

TEST_F(QFPlatformsTest, WithHouseAdsOffThePlatformBannerFollowsTheScreensWish) {
    FakeHost host;
    // Reads the configuration, which has house ads off; the checks below confirm this before the
    // test relies on it.
    platforms->initPlatformEnvs();
    EXPECT_FALSE(platforms->getHouseAdsEnabled());
    EXPECT_EQ(platforms->getIsDebugMode(), 0);

    platforms->setAdPos(0);
    platforms->setAdView(true, scene);
    EXPECT_EQ(platforms->getCurAdPos(), 0);
    EXPECT_TRUE(platforms->getCurAdVisile());
    // A house-ad refresh result changes nothing while house ads are off.
    platforms->onQFAdsBannerAdRefreshed(true);
    // The type still reads as house although the calls have gone to the platform's banner, so it
    // does not tell which banner is on screen.
    EXPECT_EQ(platforms->getCurAdType(), QFPlatforms::kAdTypeHouse);
    platforms->setAdView(false, scene);
    platforms->setAdPos(2);
    // Repeats count: the host hears the show twice and the hide once. The last entry shows that a
    // new position is passed on even while the banner is hidden.
    const std::vector<std::string> expected = {"setAdViewPos 0", "showAdView 1", "showAdView 1",
                                               "showAdView 0", "setAdViewPos 2"};
    EXPECT_EQ(host.takeCalls(), expected);
}

TEST_F(QFPlatformsTest, HouseBannerPositionModesOfThePositionCodes) {
    // Pairs of position code and mode. Code 1 gives 1 and code 2 gives 5; the rest of the codes
    // tried, including 7 and -1, fall back to 2.
    const int cases[][2] = {{0, 2}, {1, 1}, {2, 5}, {3, 2}, {7, 2}, {-1, 2}};
    for (const auto& [code, mode] : cases)
        EXPECT_EQ(QFPlatforms::houseBannerPosMode(code), mode) << code;
}

TEST_F(QFPlatformsTest, EveryInterstitialDrawsItsChanceAndShowsThePlatformAd) {
    FakeHost host;
    // The same seed is used twice. The first run notes the numbers to expect, and the second
    // starts the sequence again for the calls under test.
    srand48(1234);
    std::vector<long> draws;
    for (int i = 0; i < 20; ++i)
        draws.push_back(lrand48());
    srand48(1234);
    for (int i = 0; i < 10; ++i)
        platforms->showInterAD();
    EXPECT_EQ(host.takeCalls(), std::vector<std::string>(10, "showInterAdView"));
    // Ten draws were made: the generator is where it would be after them.
    EXPECT_EQ(lrand48(), draws[10]);
}

TEST_F(QFPlatformsTest, PauseAndResumeFollowTheMusicSwitchExceptDuringAVideo) {
    engine::FileUtils::getInstance().addSearchPath("Sound");
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The switch has to be on before the track is started, so that there is playing music for the
    // pause to stop.
    QFGameDatas::getInstance()->setIsMusic(true);
    QFSound::getInstance()->playSoundBackground(0);
    audio.clearEvents();

    platforms->onAppPaused();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    platforms->onAppResume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Music switched off while away: the loop comes back, the music does not.
    platforms->onAppPaused();
    // Changed between pause and resume, so the resume must read the switch as it is now and not as
    // it was when the app was paused.
    QFGameDatas::getInstance()->setIsMusic(false);
    platforms->onAppResume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    QFGameDatas::getInstance()->setIsMusic(true);
    // A resume without a pause before it. With the switch on again it brings the music back,
    // although the loop was already running.
    platforms->onAppResume();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // A playing video keeps the app as it is both ways: RewardVideoTest
    // plays one through the host's package.
}

TEST_F(QFPlatformsTest, HighPerformanceFromSevenHundredTwentyPixels) {
    // The height stays the same, so the step from 719 to 720 alone changes the answer, and 720
    // itself already counts as high.
    director->setFrameSize({719.0f, 1280.0f});
    EXPECT_FALSE(platforms->getIsHighPerformance());
    director->setFrameSize({720.0f, 1280.0f});
    EXPECT_TRUE(platforms->getIsHighPerformance());
}

TEST_F(QFPlatformsTest, StartUpReadsTheConfigurationAndStartsTheTicker) {
    // Starts from 1 so that the 0 afterwards shows that start-up has overwritten the value and did
    // not just leave a default in place.
    platforms->setIsDebugMode(1);
    platforms->initPlatformEnvs();
    EXPECT_EQ(platforms->getIsDebugMode(), 0);
    QFBaseManagement* base = QFBaseManagement::getInstance();
    EXPECT_EQ(base->getAppID(), "12");
    // The ticker is found by its name together with its target, so renaming it in the scheduling
    // code would fail this check.
    EXPECT_TRUE(director->getScheduler()->isScheduled("onSecondEvent", base));
}

TEST_F(QFPlatformsTest, StoreLinksGoToTheOpenUrlService) {
    platforms->openRateUS();
    platforms->openAppToStore("market://details?id=com.other");
    platforms->openURL("https://example.com/");
    // The rating link is built from the game's own package id. The other two addresses are passed
    // on unchanged, and the order of the calls is kept.
    const std::vector<std::string> expected = {
        std::string("market://details?id=") + PlatformSettings::kGamePackageId,
        "market://details?id=com.other", "https://example.com/"};
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(), expected);
}

}  // namespace
