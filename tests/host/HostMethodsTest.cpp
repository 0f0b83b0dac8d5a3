/*
 * Calls the desktop host through the bridge by method name and signature, then checks the outcome:
 * returned values, log lines, files in the temporary folders and the state of the ads. The bridge
 * is a singleton that outlives a test, while the host belongs to the fixture, so a test calls
 * install() before its first bridge call. Settings must be filled in before that, since install()
 * takes a copy. Time moves through stepSeconds(), and tap() reports whether the overlay took the
 * press.
 */
#include <rapidjson/document.h>

#include <sstream>

#include "HostTestSupport.h"
#include "engine/bridge/HostBridge.h"

using engine::HostBridge;
using engine::HostValue;

namespace host_tests {
namespace {

// The argument half of a signature taking one string; the return type is appended, so kString +
// "Z" is a string in and a boolean out.
constexpr const char* kString = "(Ljava/lang/String;)";

class HostMethodsTest : public HostFixture {
protected:
    HostBridge& bridge = HostBridge::getInstance();
};

TEST_F(HostMethodsTest, TheElevenMethodsAnswerByNameAndSignatureOnly) {
    HostSettings settings;
    settings.installedApps = {"com.example.other"};
    settings.onlineConfig = {{"showGift", "true"}};
    install(settings);

    struct Case {
        const char* name;
        std::string signature;
        std::vector<HostValue> args;
        HostValue result;
    };
    const Case cases[] = {
        {"showAdView", "(I)V", {1}, {}},
        {"setAdViewPos", "(I)V", {2}, {}},
        {"showInterAdView", "()V", {}, {}},
        {"trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", {"e", "p", 3}, {}},
        {"saveImageToGallery", std::string(kString) + "V", {"/no/such/picture.png"}, {}},
        {"isInstallApp", std::string(kString) + "Z", {"com.example.other"}, true},
        {"isInstallApp", std::string(kString) + "Z", {"com.example.absent"}, false},
        {"getGamePackageName", "()Ljava/lang/String;", {}, std::string("com.example.game")},
        {"getVersion", "()Ljava/lang/String;", {}, std::string("2.5.1")},
        {"getOnLineConfig",
         std::string(kString) + "Ljava/lang/String;",
         {"showGift"},
         std::string("true")},
        {"getOnLineConfig",
         std::string(kString) + "Ljava/lang/String;",
         {"unknown"},
         std::string()},
        {"shake", "()V", {}, {}},
        {"jniCallSendMail", "()V", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.signature);
        // A void method must still answer with an engaged optional holding an empty value; nullopt
        // would mean that no such method was found.
        EXPECT_EQ(bridge.call(c.name, c.signature, c.args), std::optional<HostValue>(c.result));
        EXPECT_TRUE(logged(std::string("host: ") + c.name + "("));
    }

    // The same names with other signatures, or other names, are not there.
    EXPECT_FALSE(bridge.call("showAdView", "(Z)V", {true}));
    EXPECT_FALSE(bridge.call("getVersion", "()Z"));
    // EXPECT_FALSE looks at the optional, not at the value inside it: an answer of false would be
    // engaged and fail here.
    EXPECT_FALSE(bridge.call("isInstallApp", "(I)Z", {1}));
    EXPECT_FALSE(bridge.call("showadview", "(I)V", {1}));
    // An old host without a method: the caller learns it and uses its default.
    bridge.removeMethod("getVersion", "()Ljava/lang/String;");
    // The result is nullopt rather than an empty string, because an empty string is a real answer:
    // getOnLineConfig gives one for an unknown key.
    EXPECT_EQ(bridge.callString("getVersion", "()Ljava/lang/String;"), std::nullopt);

    // Destroying the host must take its methods off the bridge, which lives on and would otherwise
    // keep entries for an object that is gone.
    host.reset();
    EXPECT_FALSE(bridge.hasMethod("showAdView", "(I)V"));
}

TEST_F(HostMethodsTest, TrackingEventsBecomeJsonLinesInTheWritableFolder) {
    install();
    bridge.callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
                    {"click_vedio", "", 0});
    // The quotes and the line break have to be escaped on writing: a raw line break would split
    // the event over two lines, and the halves would fail to parse.
    bridge.callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
                    {"mini_win", "say \"hi\"\n\u4e2d", 7});

    // The host is still installed, so events must be readable once callVoid returns, not just
    // after shutdown.
    std::istringstream lines(readFile(writable / HostAnalytics::kFileName));
    std::vector<rapidjson::Document> events;
    for (std::string line; std::getline(lines, line);) {
        events.emplace_back().Parse(line.c_str());
        ASSERT_FALSE(events.back().HasParseError()) << line;
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_STREQ(events[0]["event"].GetString(), "click_vedio");
    EXPECT_STREQ(events[0]["params"].GetString(), "");
    EXPECT_EQ(events[0]["value"].GetInt(), 0);
    EXPECT_STREQ(events[1]["event"].GetString(), "mini_win");
    EXPECT_STREQ(events[1]["params"].GetString(), "say \"hi\"\n\u4e2d");
    EXPECT_EQ(events[1]["value"].GetInt(), 7);
    EXPECT_GT(events[1]["time"].GetInt64(), 0);
}

TEST_F(HostMethodsTest, SavingToTheGalleryCopiesThePictureUnderItsOwnName) {
    install();
    const fs::path photo = writable / "photos" / "photo.jpg";
    writeFile(photo, "JPEG bytes");
    const std::string signature = std::string(kString) + "V";
    bridge.callVoid("saveImageToGallery", signature, {photo.string()});
    // The second save must not overwrite the first; it gets a number before the extension, so
    // photo.jpg is followed by photo-1.jpg.
    bridge.callVoid("saveImageToGallery", signature, {photo.string()});

    EXPECT_EQ(readFile(gallery / "photo.jpg"), "JPEG bytes");
    EXPECT_EQ(readFile(gallery / "photo-1.jpg"), "JPEG bytes");
    EXPECT_EQ(readFile(photo), "JPEG bytes");

    // Neither a missing file nor a folder lands in the gallery.
    bridge.callVoid("saveImageToGallery", signature, {(writable / "none.jpg").string()});
    bridge.callVoid("saveImageToGallery", signature, {(writable / "photos").string()});
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(gallery))
        ++files;
    EXPECT_EQ(files, 2u);
    EXPECT_TRUE(logged("no picture at " + (writable / "none.jpg").string()));
}

TEST_F(HostMethodsTest, TheSupportMailIsLoggedAsAMailtoLine) {
    HostSettings settings;
    settings.supportMailTo = "help@example.org";
    settings.supportMailSubject = "Doctor & me?";
    install(settings);
    bridge.callVoid("jniCallSendMail", "()V");
    // The space, & and ? of the subject become %20, %26 and %3F; a bare & would start another
    // field of the mailto line.
    EXPECT_TRUE(logged("mailto:help@example.org?subject=Doctor%20%26%20me%3F"));
    bridge.callVoid("shake", "()V");
    EXPECT_TRUE(logged("host: vibrate"));
}

TEST_F(HostMethodsTest, TheBannerFollowsVisibilityAndPositionCodes) {
    HostAds& ads = install().getAds();
    director->setDesignResolutionSize({640.0f, 1136.0f});
    bridge.callVoid("showAdView", "(I)V", {1});
    EXPECT_TRUE(ads.isBannerShowing());

    struct Case {
        int code;
        engine::Vec2 origin;
    };
    const float centred = (640.0f - HostAds::kBannerWidth) / 2.0f;
    // y grows upwards, so code 1 is the top edge: 1136 less the banner's height. Code 7 shares the
    // place of 0; coming after 2, it has to move the banner back rather than leave it.
    const Case cases[] = {
        {0, {centred, 0.0f}},
        {1, {centred, 1136.0f - HostAds::kBannerHeight}},
        {2, {0.0f, 0.0f}},
        {7, {centred, 0.0f}},
    };
    for (const Case& c : cases) {
        bridge.callVoid("setAdViewPos", "(I)V", {c.code});
        EXPECT_EQ(ads.getBannerRect().origin, c.origin) << c.code;
    }
    // The banner is a strip over the game, never something the game's touches hit.
    EXPECT_FALSE(host->getOverlay().pressBegan({320.0f, 30.0f}));

    bridge.callVoid("showAdView", "(I)V", {0});
    EXPECT_FALSE(ads.isBannerShowing());
}

TEST_F(HostMethodsTest, TheInterstitialClosesAfterItsTimeOrOnATap) {
    HostSettings settings;
    settings.interstitialSeconds = 2.0;
    HostAds& ads = install(settings).getAds();

    bridge.callVoid("showInterAdView", "()V");
    EXPECT_TRUE(ads.isInterstitialShowing());
    stepSeconds(1.9);
    EXPECT_TRUE(ads.isInterstitialShowing());
    stepSeconds(0.2);
    EXPECT_FALSE(ads.isInterstitialShowing());

    bridge.callVoid("showInterAdView", "()V");
    EXPECT_TRUE(tap({100.0f, 100.0f}));
    EXPECT_FALSE(ads.isInterstitialShowing());
    // Its old timer must not close the next one early.
    stepSeconds(1.0);
    bridge.callVoid("showInterAdView", "()V");
    // The tapped interstitial would have timed out 2.0 s after opening, which is 1.0 s into this
    // one. Still showing at 1.5 s means the old timer is dead; the further 0.6 s below reaches 2.1
    // s, past this one's own end.
    stepSeconds(1.5);
    EXPECT_TRUE(ads.isInterstitialShowing());
    // With it gone, presses are the game's again.
    stepSeconds(0.6);
    EXPECT_FALSE(tap({100.0f, 100.0f}));
}

}  // namespace
}  // namespace host_tests
