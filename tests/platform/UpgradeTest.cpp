/*
 * Tests the content update made at start-up, with a local HTTP server standing in for the update
 * server. SetUp() lays out shipped files and a stored version of 1.0; a test then provides a zip
 * package, sets the two addresses and calls init(), which starts the update. The outcome is read
 * from the log, from which copy of a file the search paths yield, from the promoted-app table and
 * from the stored version. A package takes effect as a whole or not at all.
 */
#include "platform/Upgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/assets/AssetsManager.h"
#include "engine/files/UserSettings.h"
#include "services/TestServer.h"
#include "services/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserSettings;

class UpgradeTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Shipped resources: a data file and the promoted-app table.
        resources = temp.path() / "res";
        services_tests::writeFile(resources / "data.txt", "shipped");
        services_tests::writeFile(resources / "Config" / "Promote_Data.json",
                                  R"([{"Name_EN": "Shipped", "Android": "com.shipped"}])");
        FileUtils::getInstance().setResourceRoot(resources.string());
        // Older than the 2.0 the server offers, so the first update in a test finds something new.
        UserSettings::getInstance().setStringForKey(engine::AssetsManager::kVersionKey, "1.0");

        // Both handlers read the members when a request comes in, so a test can set the package
        // after the server has started.
        server.routes().Get("/version.txt",
                            [this](const httplib::Request&, httplib::Response& res) {
                                res.set_content(serverVersion, "text/plain");
                            });
        server.routes().Get("/package.zip",
                            [this](const httplib::Request&, httplib::Response& res) {
                                res.set_content(package, "application/zip");
                            });
        ASSERT_TRUE(server.start());
    }

    // Builds a real zip file on disk and keeps its bytes for the server. Each pair is an entry's
    // path and its content.
    void setPackage(const std::vector<std::pair<std::string, std::string>>& entries) {
        const fs::path zip = temp.path() / "built.zip";
        ASSERT_TRUE(services_tests::writeZip(zip, entries));
        package = services_tests::readFile(zip);
    }

    // One launch's update against the test server, until its last log line.
    void runUpdate() {
        Upgrade* upgrade = Upgrade::getInstance();
        // The addresses must be set before init(), which otherwise finds no server configured and
        // leaves the shipped content in use.
        upgrade->setUpdateUrls(server.url("/package.zip"), server.url("/version.txt"));
        ASSERT_TRUE(upgrade->init());
        ASSERT_TRUE(waitFor([&] { return finished(); }));
    }

    // Failures count as an end too, so a broken update stops the wait and the test's own checks
    // report it. Lines from an earlier run would also match, so the log has to be cleared before a
    // second update.
    bool finished() const {
        for (const char* line :
             {"download success", "no new version", "network error", "create file error"})
            if (logged(line)) return true;
        return false;
    }

    // An empty table gives an empty string, because front() must not be called on an empty
    // container.
    std::string promotedPackage() const {
        const auto& data = PublicData::getInstance()->getData();
        return data.empty() ? "" : data.front().Android;
    }

    std::string storedVersion() {
        return UserSettings::getInstance().getStringForKey(engine::AssetsManager::kVersionKey);
    }

    fs::path resources;
    services_tests::TestServer server;
    std::string serverVersion = "2.0";
    std::string package;
};

TEST_F(UpgradeTest, WithoutAServerTheDownloadFolderStillGoesFirstAndTheGameRunsOn) {
    const std::string storage = writable + "download";
    ASSERT_FALSE(fs::exists(storage));
    Upgrade* upgrade = Upgrade::getInstance();
    ASSERT_TRUE(upgrade->init());
    EXPECT_TRUE(fs::is_directory(storage));
    // The folder is made and put first even when no update runs, so content downloaded on an
    // earlier start would still win over the shipped files.
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths().front(), storage + "/");
    EXPECT_EQ(upgrade->getAssetManager()->getConnectionTimeout(), 3.0);
    EXPECT_EQ(promotedPackage(), "com.shipped");
    // One plain line, no alarming "network error" on every start.
    const std::vector<std::string> expected = {
        "update: no update server is configured; the shipped content is used"};
    // Compares the whole log, so an additional line of any kind fails the test.
    EXPECT_EQ(logLines, expected);
    EXPECT_EQ(storedVersion(), "1.0");
}

TEST_F(UpgradeTest, ANewPackageWinsOverShippedFilesAndIsRecorded) {
    // The new table lies at the top of the package while the shipped one is in Config, and it must
    // win all the same.
    setPackage({{"data.txt", "updated"},
                {"Promote_Data.json", R"([{"Name_EN": "Fresh", "Android": "com.fresh"}])"}});
    runUpdate();
    EXPECT_TRUE(logged("download success"));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile("data.txt"), "updated");
    EXPECT_EQ(promotedPackage(), "com.fresh");
    // Stored for good: the next start asks the server for something newer.
    UserSettings::getInstance().reload();
    EXPECT_EQ(storedVersion(), "2.0");

    // The next start puts the folder first again and finds nothing new.
    logLines.clear();
    FileUtils::getInstance().setResourceRoot(resources.string());
    // Without this the table from the first run would still be in memory, and the check below
    // would pass even if nothing were read again.
    PublicData::destroyInstance();
    runUpdate();
    // The stored version is now 2.0, the same as the server's, so nothing is downloaded.
    EXPECT_TRUE(logged("no new version"));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile("data.txt"), "updated");
    EXPECT_EQ(promotedPackage(), "com.fresh");
}

TEST_F(UpgradeTest, APackageWithAClimbingEntryIsRefusedWhole) {
    // The first entry is harmless and comes before the climbing one, so a partial unpacking would
    // show as "updated" in data.txt.
    setPackage({{"data.txt", "updated"}, {"../escape", "boom"}});
    Upgrade* upgrade = Upgrade::getInstance();
    upgrade->setUpdateUrls(server.url("/package.zip"), server.url("/version.txt"));
    upgrade->init();
    // Holds a reference of its own, so the manager can still be asked after the update has ended.
    engine::RefPtr<engine::AssetsManager> manager = upgrade->getAssetManager();
    ASSERT_TRUE(waitFor([&] { return !manager->isUpdating(); }));
    // Gives a late success line the chance to appear, so that its absence means something.
    stepFrames(2);
    EXPECT_FALSE(logged("download success"));
    // Where "../escape" would land when resolved from the download folder.
    EXPECT_FALSE(fs::exists(fs::path(writable) / "escape"));
    EXPECT_FALSE(fs::exists(temp.path() / "escape"));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile("data.txt"), "shipped");
    // The version must not move on with a refused package, or the next start would take 2.0 as
    // already installed.
    EXPECT_EQ(storedVersion(), "1.0");
}

}  // namespace
