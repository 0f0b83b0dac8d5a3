#include <rapidjson/document.h>

#include "HostTestSupport.h"
#include "engine/bridge/SharePackage.h"

using engine::SharePackage;
using Result = engine::SharePackage::Result;

namespace host_tests {
namespace {

constexpr int kWeChat = 23;
constexpr int kFacebook = 10;

class ShareStandInTest : public HostFixture {
protected:
    // Brings the package to the point where shares can succeed: installed, opened, both services
    // configured and a picture on disk. Until this has run, the picture member is empty. A test
    // that needs an unopened package calls install() itself.
    SharePackage& open() {
        install();
        SharePackage* package = SharePackage::getInstance();
        // The game finds the package through getInstance(); it must be the very object that the
        // host owns.
        EXPECT_EQ(package, &host->getSharing());
        package->open("0123456789ab");
        package->setServiceConfig(kWeChat, {{"app_id", "wx-id"}});
        package->setServiceConfig(kFacebook, {{"api_key", "1"}, {"app_secret", "2"}});
        picture = writable / "ScreenShot" / "ScreenShot_7.jpg";
        writeFile(picture, "picture bytes");
        return *package;
    }

    // The handler writes into this fixture, so results gather in the order in which they are
    // reported, whichever share they belong to.
    SharePackage::ResultHandler recorder() {
        return [this](int service, Result result) { results.emplace_back(service, result); };
    }

    std::vector<fs::path> outboxEntries() const {
        std::vector<fs::path> out;
        std::error_code error;
        // With the error code, a missing outbox gives an empty list and does not throw. That is
        // the normal case before the first successful share.
        for (const auto& entry : fs::directory_iterator(outbox(), error))
            out.push_back(entry.path());
        return out;
    }
    fs::path outbox() const { return writable / ShareStandIn::kOutboxFolder; }

    fs::path picture;
    std::vector<std::pair<int, Result>> results;
};

TEST_F(ShareStandInTest, ADirectShareLandsInTheOutboxWithACopyOfThePicture) {
    SharePackage& sharing = open();
    sharing.shareDirect(
        kWeChat, {{"content", "cured!"}, {"image", picture.string()}, {"type", "2"}}, recorder());
    // Reported at the next frame, not from inside the call.
    EXPECT_TRUE(results.empty());
    stepFrames(1);
    ASSERT_EQ(results, (std::vector<std::pair<int, Result>>{{kWeChat, Result::Shared}}));

    const fs::path folder = outbox() / "share-1";
    EXPECT_EQ(readFile(folder / "ScreenShot_7.jpg"), "picture bytes");
    rapidjson::Document content;
    content.Parse(readFile(folder / "content.json").c_str());
    ASSERT_TRUE(content.IsObject());
    // The service number stands at the top level, and the values passed by the caller sit one
    // level down under their own "content" key.
    EXPECT_EQ(content["service"].GetInt(), kWeChat);
    EXPECT_STREQ(content["content"]["content"].GetString(), "cured!");
    EXPECT_STREQ(content["content"]["type"].GetString(), "2");
    // The path in the file names the copy inside the share's folder, not the picture that the
    // caller passed.
    EXPECT_EQ(content["content"]["image"].GetString(), (folder / "ScreenShot_7.jpg").string());

    // A second share gets its own folder.
    sharing.shareDirect(kFacebook, {{"content", ""}}, recorder());
    stepFrames(1);
    EXPECT_TRUE(fs::exists(outbox() / "share-2" / "content.json"));
}

TEST_F(ShareStandInTest, SharesThatCannotGoOutFailAndLeaveNothing) {
    install();
    SharePackage& sharing = *SharePackage::getInstance();
    sharing.shareDirect(kWeChat, {{"type", "1"}}, recorder());  // not opened
    sharing.open("0123456789ab");
    sharing.shareDirect(kWeChat, {{"type", "1"}}, recorder());  // no configuration
    sharing.setServiceConfig(kWeChat, {{"app_id", "wx-id"}});
    // Opened and configured by now, so the missing picture file is the only reason left to fail.
    sharing.shareDirect(kWeChat, {{"image", (writable / "none.jpg").string()}}, recorder());
    // One frame delivers all three results. The first share fails although the package has been
    // opened and configured since: it is judged when it is called, not when it is reported.
    stepFrames(1);
    EXPECT_EQ(results, (std::vector<std::pair<int, Result>>{{kWeChat, Result::Failed},
                                                            {kWeChat, Result::Failed},
                                                            {kWeChat, Result::Failed}}));
    EXPECT_TRUE(outboxEntries().empty());
}

TEST_F(ShareStandInTest, TheShareMenuSharesOrCancelsAsTapped) {
    SharePackage& sharing = open();
    ShareStandIn& standIn = host->getSharing();

    sharing.showShareMenu(kFacebook, {{"image", picture.string()}}, recorder());
    ASSERT_TRUE(standIn.isMenuShowing());
    // A tap beside the buttons does nothing; a second menu request is cancelled.
    EXPECT_TRUE(tap({5.0f, 5.0f}));
    sharing.showShareMenu(kFacebook, {}, recorder());
    stepFrames(1);
    // The only result belongs to the second request. The first menu is still open and has reported
    // nothing.
    EXPECT_EQ(results, (std::vector<std::pair<int, Result>>{{kFacebook, Result::Cancelled}}));
    EXPECT_TRUE(outboxEntries().empty());
    // Cleared so that the next comparison sees only what is reported from here on.
    results.clear();

    // Ten points in from the rectangle's origin, which puts the tap on the button and not on its
    // edge.
    ASSERT_TRUE(tap(standIn.getShareButtonRect().origin + engine::Vec2{10.0f, 10.0f}));
    // The menu closes with the tap itself, while the result still waits for the next frame.
    EXPECT_FALSE(standIn.isMenuShowing());
    stepFrames(1);
    EXPECT_EQ(results, (std::vector<std::pair<int, Result>>{{kFacebook, Result::Shared}}));
    EXPECT_EQ(outboxEntries().size(), 1u);
    results.clear();

    sharing.showShareMenu(kFacebook, {{"image", picture.string()}}, recorder());
    ASSERT_TRUE(tap(standIn.getCancelButtonRect().origin + engine::Vec2{10.0f, 10.0f}));
    stepFrames(1);
    EXPECT_EQ(results, (std::vector<std::pair<int, Result>>{{kFacebook, Result::Cancelled}}));
    // Still the one folder from the share before: cancelling writes nothing.
    EXPECT_EQ(outboxEntries().size(), 1u);
    EXPECT_FALSE(host->getOverlay().hasModalPanel());
}

TEST_F(ShareStandInTest, AToastShowsForTwoSecondsAndANewOneReplacesIt) {
    SharePackage& sharing = open();
    ShareStandIn& standIn = host->getSharing();
    sharing.showToast("share successes");
    EXPECT_EQ(standIn.getToastText(), "share successes");
    // A toast is no dialog: the game keeps its touches.
    EXPECT_FALSE(host->getOverlay().pressBegan({320.0f, 190.0f}));
    stepSeconds(1.0);
    sharing.showToast("\u5206\u4eab\u5931\u8d25");
    // That is 2.5 s after the first toast but 1.5 s after the second. The text would be gone by
    // now if the new toast had kept the old one's time.
    stepSeconds(1.5);
    EXPECT_EQ(standIn.getToastText(), "\u5206\u4eab\u5931\u8d25");
    // Now 2.1 s after the second toast, just past its two seconds.
    stepSeconds(0.6);
    EXPECT_EQ(standIn.getToastText(), "");
}

}  // namespace
}  // namespace host_tests
