/*
 * Tests sharing from the call on SocialShareBase down to a fake share package and back. Device
 * language, clock second and the direct flag go in; the fake records the service, the content and
 * the way it was called, then answers at once, which leads to a toast and a code for the
 * registered callback. The share texts are small JSON files written under a temporary resource
 * root, so each expected text is known. The singleton is destroyed before and after each test, so
 * callbacks and state do not pass from one test to the next.
 */
#include "platform/SocialShareBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge/SharePackage.h"
#include "engine/device/Device.h"
#include "platform/PlatformSettings.h"
#include "platform/PlatformTestSupport.h"

namespace {

using Dictionary = engine::SharePackage::Dictionary;
using Result = engine::SharePackage::Result;

// A share package that writes down what it is asked and answers `answer`.
class FakeSharePackage : public engine::SharePackage {
public:
    // One recorded request. Both entry points write to the same list, and direct tells which of
    // them was used.
    struct Share {
        int service;
        Dictionary content;
        bool direct;
    };
    void open(const std::string& key) override { appKey = key; }
    void setServiceConfig(int service, const Dictionary& config) override {
        configs.emplace_back(service, config);
    }
    // The handler runs before this returns, so toasts and codes can be checked right after share()
    // without stepping frames.
    void shareDirect(int service, const Dictionary& content, ResultHandler handler) override {
        shares.push_back({service, content, true});
        handler(service, answer);
    }
    void showShareMenu(int service, const Dictionary& content, ResultHandler handler) override {
        shares.push_back({service, content, false});
        handler(service, answer);
    }
    void showToast(const std::string& text) override { toasts.push_back(text); }

    std::string appKey;
    std::vector<std::pair<int, Dictionary>> configs;
    std::vector<Share> shares;
    std::vector<std::string> toasts;
    // The result given to the handler; a test changes it before sharing to act out a failure or a
    // cancel.
    Result answer = Result::Shared;
};

class SocialShareBaseTest : public platform_test::PlatformTest {
protected:
    // The old instance goes first and the callback is added last, so it is registered on the fresh
    // instance that sharing() creates, with the folder, package and texts already in place.
    void SetUp() override {
        PlatformTest::SetUp();
        SocialShareBase::destroyInstance();  // made afresh in this writable folder
        engine::FileUtils::getInstance().setResourceRoot(temp.path().string());
        engine::SharePackage::setInstance(&package);
        texts("cn", R"([{"Text":"c0"},{"Text":"c1"},{"Text":"c2"}])");
        texts("en", R"([{"Text":"e0"},{"Text":"e1"}])");
        sharing()->addShareCallBackFunc([this](int code) { codes.push_back(code); });
    }
    // The package is a member of the fixture and the callback captures the fixture, so the
    // instance and the global package pointer must both be let go before the fixture is destroyed.
    void TearDown() override {
        SocialShareBase::destroyInstance();
        engine::SharePackage::setInstance(nullptr);
        engine::Device::setLanguageOverride(std::nullopt);
        PlatformTest::TearDown();
    }
    // The language is part of the file name: "cn" gives sharetext/ShareText_cn.json under the
    // resource root.
    void texts(const std::string& lang, const std::string& json) {
        std::filesystem::create_directories(temp.path() / "sharetext");
        engine::FileUtils::getInstance().writeStringToFile(
            json, (temp.path() / ("sharetext/ShareText_" + lang + ".json")).string());
    }
    static SocialShareBase* sharing() { return SocialShareBase::getInstance(); }

    FakeSharePackage package;
    std::vector<int> codes;
};

// Checks that the credentials are present under the right keys and in the right order of services,
// not what their values are. Init also has to make the folder for the shots.
TEST_F(SocialShareBaseTest, InitOpensThePackageWithBothServicesCredentials) {
    sharing()->shareInit();
    EXPECT_FALSE(package.appKey.empty());
    ASSERT_EQ(package.configs.size(), 2u);
    EXPECT_EQ(package.configs[0].first, SocialShareBase::kWeChat);
    EXPECT_TRUE(package.configs[0].second.count("app_id"));
    EXPECT_EQ(package.configs[1].first, SocialShareBase::kFacebook);
    EXPECT_TRUE(package.configs[1].second.count("api_key"));
    EXPECT_TRUE(package.configs[1].second.count("app_secret"));
    EXPECT_TRUE(std::filesystem::is_directory(writable + SocialShareBase::kShotFolder));
}

TEST_F(SocialShareBaseTest, LanguageParityAndDirectFlagChooseServiceContentAndMenu) {
    struct Case {
        engine::Device::Language language;
        double second;
        bool direct;
        int service;
        // Not a copy of direct: the Chinese cases go out directly even when direct is false, while
        // the English ones follow the flag.
        bool sentDirect;
        Dictionary content;
    };
    using L = engine::Device::Language;
    // In Chinese an odd second sends the picture alone, with type 1, and an even one sends text as
    // well, with type 2. In English, 1001 mod 2 = 1 picks "e1" from the two texts, while the case
    // at 1000 expects empty content.
    const std::vector<Case> cases = {
        {L::Chinese, 1001, false, 23, true, {{"image", "p.jpg"}, {"type", "1"}}},
        {L::Chinese, 1001, true, 23, true, {{"image", "p.jpg"}, {"type", "1"}}},
        // 1000 mod 3 = 1: the second text, reachable only with an odd count.
        {L::Chinese,
         1000,
         false,
         23,
         true,
         {{"content", "c1"},
          {"image", "p.jpg"},
          {"title", "c1"},
          {"url", PlatformSettings::kWeChatShareLink},
          {"type", "2"}}},
        {L::English,
         1001,
         true,
         10,
         true,
         {{"content", "e1"},
          {"site", "ghlac"},
          {"title", "zpzsg"},
          {"image", "p.jpg"},
          {"type", "2"}}},
        {L::English,
         1000,
         false,
         10,
         false,
         {{"content", ""},
          {"site", "ghlac"},
          {"title", "zpzsg"},
          {"image", "p.jpg"},
          {"type", "2"}}},
    };
    for (const Case& c : cases) {
        engine::Device::setLanguageOverride(c.language);
        // The half second checks that the time is cut to whole seconds: 1000.5 must count as 1000,
        // since a step up to 1001 would change the parity and with it the content.
        engine::Clock::setManual(c.second + 0.5);
        package.shares.clear();
        sharing()->share("p.jpg", c.direct);
        // Stops here when nothing was recorded, because the next lines index the first share.
        ASSERT_EQ(package.shares.size(), 1u);
        EXPECT_EQ(package.shares[0].service, c.service) << c.second;
        EXPECT_EQ(package.shares[0].direct, c.sentDirect) << c.second;
        EXPECT_EQ(package.shares[0].content, c.content) << c.second;
    }
}

TEST_F(SocialShareBaseTest, ResultsShowToastsInTheDeviceLanguageAndReachTheCallback) {
    struct Case {
        Result answer;
        int code;
        const char* chinese;
        const char* english;
    };
    // Three results in two languages make six rounds. The code depends on the result alone (Shared
    // 4, Failed 3, Cancelled 0), the toast on both.
    for (const Case c : {Case{Result::Shared, 4, "分享成功", "share successes"},
                         Case{Result::Failed, 3, "分享失败", "share failures"},
                         Case{Result::Cancelled, 0, "取消分享", "Cancel share"}}) {
        package.answer = c.answer;
        for (const auto language :
             {engine::Device::Language::Chinese, engine::Device::Language::English}) {
            engine::Device::setLanguageOverride(language);
            // Emptied in each round, so the comparisons also prove that one share gives exactly
            // one code and one toast.
            codes.clear();
            package.toasts.clear();
            sharing()->share("p.jpg", true);
            EXPECT_EQ(codes, std::vector<int>{c.code});
            EXPECT_EQ(package.toasts,
                      std::vector<std::string>{
                          language == engine::Device::Language::Chinese ? c.chinese : c.english});
        }
    }
}

TEST_F(SocialShareBaseTest, ShareTextsAreReadWithTypeChecks) {
    struct Case {
        const char* file;  // null: no file
        long long now;
        std::string text;
    };
    // A missing, malformed or wrongly typed file gives an empty text, not a failure. Good files
    // are indexed by the time modulo the number of entries: 9 mod 1 = 0 gives "only", and 3 mod 2
    // = 1 gives "b".
    const std::vector<Case> cases = {
        {nullptr, 0, ""},
        {"[]", 0, ""},
        {"{not json", 0, ""},
        {R"({"Text":"x"})", 0, ""},
        {R"([{"Text":5}])", 0, ""},
        {R"([7])", 0, ""},
        {R"([{"Other":"x"}])", 0, ""},
        {R"([{"Text":"only"}])", 9, "only"},
        {R"([{"Text":"a"},{"Text":"b"}])", 3, "b"},
    };
    for (const Case& c : cases) {
        // Removed first so that the null case finds no file left over. Removing a file that does
        // not exist is no error, which the first round needs. The language "xx" keeps this file
        // apart from the two that SetUp() writes.
        std::filesystem::remove(temp.path() / "sharetext/ShareText_xx.json");
        if (c.file) texts("xx", c.file);
        EXPECT_EQ(SocialShareBase::getshareText("xx", c.now), c.text) << (c.file ? c.file : "none");
    }
}

TEST_F(SocialShareBaseTest, FailedCaptureOrMissingPackageIsReportedAsAFailedShare) {
    // No renderer here: the capture fails at the next frame.
    sharing()->afterCaptureShare(true);
    // Unlike a plain share, a capture ends in a later frame, so frames must run before the result
    // can be checked.
    stepFrames(2);
    EXPECT_EQ(codes, std::vector<int>{3});
    EXPECT_EQ(package.toasts.size(), 1u);

    // Toasts go through the package too, so without one the failure can be seen only in the
    // callback's code and the log.
    engine::SharePackage::setInstance(nullptr);
    codes.clear();
    sharing()->share("p.jpg", true);
    EXPECT_EQ(codes, std::vector<int>{3});
    EXPECT_TRUE(logged("SocialShareBase: no share package"));
}

}  // namespace
