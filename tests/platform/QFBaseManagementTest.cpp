/*
 * Covers the configuration file, the one-second ticker, URL encoding, names that depend on the
 * language, and the reporting of installs and launches. A local server holds or fails requests on
 * demand, and time moves through stepped seconds or a manual clock. The tracking state consists of
 * two stored strings, the last action and the times of failed attempts. To prove that they are in
 * the file, tests destroy the settings instance and read them again.
 */
#include "platform/QFBaseManagement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/device/Device.h"
#include "engine/scheduler/Scheduler.h"
#include "services/TestServer.h"
#include "services/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

class QFBaseManagementTest : public platform_test::PlatformTest {
protected:
    void TearDown() override {
        // The language override is global and would otherwise change the results of later tests.
        engine::Device::setLanguageOverride(std::nullopt);
        PlatformTest::TearDown();
    }

    // Serves the configuration `text` from a resource folder of its own.
    void useConfig(const std::string& text) {
        // Moves the whole resource root to a temporary folder, so the next parseGameConfig finds
        // only this file there.
        const fs::path root = temp.path() / "res";
        services_tests::writeFile(root / "QFBase" / "AppConfig.xml", text);
        engine::FileUtils::getInstance().setResourceRoot(root.string());
    }

    // A key that was never stored reads as "", just like one that was emptied.
    std::string stored(const char* key) {
        return QFUserDefault::getInstance()->getStringForKey(key, "");
    }

    QFBaseManagement* base = QFBaseManagement::getInstance();
};

TEST_F(QFBaseManagementTest, ConfigurationLaterElementsWinAndOthersAreIgnored) {
    base->parseGameConfig();
    EXPECT_EQ(base->getAppID(), "12");
    EXPECT_EQ(base->getAppName(), "Doctor");
    EXPECT_EQ(base->getVersionID(), "3.1");
    EXPECT_EQ(base->getAdSettingKey(), "");  // an empty element empties it
    EXPECT_EQ(base->getPubCenterAppID(), "pc-app");
    EXPECT_EQ(base->getPubCenterUnitID(), "pc-unit");
    EXPECT_EQ(base->getAdMobBannerID(), "banner");
    EXPECT_EQ(base->getAdMobInterID(), "inter");

    // A file without a root element, or none at all, changes nothing.
    for (const std::string text : {"", "not xml at all", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(text);
        useConfig(text);
        base->parseGameConfig();
        EXPECT_EQ(base->getAppID(), "12");
        EXPECT_EQ(base->getAdMobBannerID(), "banner");
    }
}

TEST_F(QFBaseManagementTest, TheTickerStartsOnceAndDrivesBothTimeOutLists) {
    services_tests::TestServer server;
    // Keeps the reply back until released, so both transfers outlast their time-out.
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.holdUntilReleased();
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    std::vector<std::string> replies;
    const auto record = [&](const char* what) {
        // The inner lambda copies what, because that parameter is gone once record returns. The
        // list is held by reference and outlives both transfers.
        return [&replies, what](int code, const char*) {
            replies.push_back(std::string(what) + " " + std::to_string(code));
        };
    };
    base->initialize();
    base->initialize();
    EXPECT_TRUE(director->getScheduler()->isScheduled("onSecondEvent", base));
    QFNetwork::httpRequest(server.url("/slow"), record("request"), QFNetwork::kTagGet, 1.5f);
    QFDownloader::downloadFile(server.url("/slow"), "x.png", record("download"), 1.5f);
    ASSERT_TRUE(server.waitForHeld(2));

    // A second ticker would age them twice as fast.
    stepSeconds(1.5);
    // After 1.5 seconds one tick has aged the transfers to 1.0, which is below their limit of 1.5.
    // With two tickers they would be at 2.0 and would already have ended.
    EXPECT_TRUE(replies.empty());
    stepSeconds(1.0);
    // The second tick brings the age to 2.0, past the limit. Both callbacks get code 103, the
    // request before the download.
    EXPECT_EQ(replies, (std::vector<std::string>{"request 103", "download 103"}));
    server.release();
}

TEST_F(QFBaseManagementTest, URLEncodingKeepsOnlyLettersDigitsAndFourMarks) {
    // Encoding works byte by byte: é is two bytes in UTF-8 and becomes %C3%A9. A space becomes +,
    // so a real + has to be written as %2B. The bytes up to 0xFF show that high values still give
    // exactly two digits.
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"a b/é", "a+b%2F%C3%A9"},
        {"&", "%26"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"=|%+", "%3D%7C%25%2B"},
        {std::string("\x01\x7f\xff", 3), "%01%7F%FF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFBaseManagement::URLEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(QFBaseManagement::toHex(0), '0');
    EXPECT_EQ(QFBaseManagement::toHex(9), '9');
    EXPECT_EQ(QFBaseManagement::toHex(10), 'A');
    EXPECT_EQ(QFBaseManagement::toHex(15), 'F');
}

TEST_F(QFBaseManagementTest, PictureNamesAndLanguageFollowTheDevice) {
    // Chinese has the number 1 and adds _cn before the extension. English has 0 and leaves the
    // name without a suffix.
    engine::Device::setLanguageOverride(engine::Device::Language::Chinese);
    EXPECT_EQ(base->getCurLanguage(), 1);
    EXPECT_EQ(base->getResNameML("QFBase/QFTryBtn"), "QFBase/QFTryBtn_cn.png");
    engine::Device::setLanguageOverride(engine::Device::Language::English);
    EXPECT_EQ(base->getCurLanguage(), 0);
    EXPECT_EQ(base->getResNameML("QFBase/QFTryBtn"), "QFBase/QFTryBtn.png");
}

TEST_F(QFBaseManagementTest, WithoutATrackingHostEveryAttemptFailsAtOnce) {
    engine::Clock::setManual(1'700'000'000.0);
    // An empty host makes the attempt fail without any network traffic, so its result can be read
    // right after the call.
    ASSERT_EQ(base->getTrackingHost(), "");
    base->logQFTrackingEvent();
    EXPECT_EQ(stored(QFBaseManagement::kTrackingKey), "install");
    EXPECT_EQ(stored(QFBaseManagement::kTrackingTimeKey), "1700000000");
    engine::Clock::advance(7.0);
    base->logQFTrackingEvent();
    EXPECT_EQ(stored(QFBaseManagement::kTrackingKey), "launch");
    // Each failure appends its time in whole seconds, separated by a bar. The action is replaced
    // instead: the first attempt is an install, later ones are launches.
    EXPECT_EQ(stored(QFBaseManagement::kTrackingTimeKey), "1700000000|1700000007");
    // Both are in the file, not only in memory.
    QFUserDefault::destroyInstance();
    EXPECT_EQ(stored(QFBaseManagement::kTrackingTimeKey), "1700000000|1700000007");
}

TEST_F(QFBaseManagementTest, FailedAttemptsAreReportedWithTheirTimeGapsUntilOneSucceeds) {
    services_tests::TestServer server;
    std::vector<std::string> messages;
    server.routes().Get(QFBaseManagement::kTrackingPath,
                        [&](const httplib::Request& req, httplib::Response& res) {
                            // The raw query: the entries' encoding is part of the message.
                            const std::string target = req.target;
                            // Skips the 9 characters of "?message=" and keeps the rest of the
                            // query undecoded.
                            messages.push_back(target.substr(target.find("?message=") + 9));
                            // The message is already in the list at this point, so the first two
                            // attempts get 500 and the third gets 200.
                            res.status = messages.size() <= 2 ? 500 : 200;
                        });
    ASSERT_TRUE(server.start());
    base->parseGameConfig();
    base->setTrackingHost("http://127.0.0.1:" + std::to_string(server.port()));
    // One attempt, until its outcome is in the record (a failure adds a
    // time, a success clears them).
    const auto attempt = [&] {
        // The outcome arrives later, so the helper remembers the list of times and waits until it
        // differs. The clock must not move before that, or the gaps would no longer match.
        const std::string before = stored(QFBaseManagement::kTrackingTimeKey);
        base->logQFTrackingEvent();
        return waitFor([&] { return stored(QFBaseManagement::kTrackingTimeKey) != before; });
    };

    engine::Clock::setManual(1'700'000'000.0);
    ASSERT_TRUE(attempt());
    engine::Clock::advance(50.0);
    ASSERT_TRUE(attempt());
    EXPECT_EQ(stored(QFBaseManagement::kTrackingTimeKey), "1700000000|1700000050");
    engine::Clock::advance(30.0);
    ASSERT_TRUE(attempt());

    // The fields of an entry are encoded, = as %3D and & as %26, so they do not split the outer
    // query. The bars between entries are not encoded.
    const std::string install =
        "appId%3D12%26versionId%3D3.1%26deviceId%3D%26platform%3Dandroid%26country%3DCN%26"
        "action%3Dinstall%26timegap%3D";
    const std::string launch =
        "appId%3D12%26versionId%3D3.1%26deviceId%3D%26platform%3Dandroid%26country%3DCN%26"
        "action%3Dlaunch%26timegap%3D";
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], install + "0");
    EXPECT_EQ(messages[1], launch + "0|" + launch + "50");
    // Sent 80 seconds after the first attempt. The current attempt comes first with gap 0, then
    // the failures from oldest to newest: 80 - 0 = 80 and 80 - 50 = 30. Every entry carries the
    // current action, even the one for the failed install.
    EXPECT_EQ(messages[2], launch + "0|" + launch + "80|" + launch + "30");
    // The success cleared the record, in the file too.
    QFUserDefault::destroyInstance();
    EXPECT_EQ(stored(QFBaseManagement::kTrackingTimeKey), "");
    // Success empties only the times. The action stays, so the next start is again a launch and
    // not an install.
    EXPECT_EQ(stored(QFBaseManagement::kTrackingKey), "launch");
}

}  // namespace
