/*
 * Runs the update client against a local HTTP server and temporary folders. An update fetches the
 * version file, compares it with the stored version, downloads the package and unpacks it into the
 * storage path, which is searched before the shipped files. The delegate's calls are recorded as
 * strings and compared, ending in "success" or an error: 0 for the storage path, 1 for the
 * network, 2 for no new version, 3 for a package that cannot be unpacked. Handlers read the
 * fixture's members on the server's side, so tests set those before update().
 */
#include "engine/assets/AssetsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "Frames.h"
#include "TempDir.h"
#include "TestServer.h"
#include "ZipBuilder.h"
#include "engine/assets/AssetsManagerDelegate.h"
#include "engine/assets/ZipExtractor.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"
#include "engine/network/HttpBackend.h"
#include "engine/scene/Director.h"

using engine::AssetsManager;
using engine::FileUtils;
using engine::UserSettings;
using services_tests::readFile;
using services_tests::writeFile;
using services_tests::writeZip;
namespace fs = std::filesystem;

namespace {

// Writes down every call, and deletes itself on the final one, as the game's
// delegate does: a call after that would be a use after free.
class SelfDeletingDelegate : public engine::AssetsManagerDelegate {
public:
    // The strings and the version belong to the test and must outlive this object, which is gone
    // after the final call.
    SelfDeletingDelegate(std::vector<std::string>* calls, AssetsManager* manager,
                         std::string* versionAtEnd)
        : _calls(calls), _manager(manager), _versionAtEnd(versionAtEnd) {}

    void onError(int code) override {
        _calls->push_back("error " + std::to_string(code));
        finish();
    }
    // Not a final call, so the delegate stays alive here.
    void onProgress(int percent) override {
        _calls->push_back("progress " + std::to_string(percent));
    }
    void onSuccess() override {
        _calls->push_back("success");
        finish();
    }

private:
    // The version has to be read before the delete, while the members still exist. The object must
    // come from new, and neither this function nor its callers may touch a member afterwards.
    void finish() {
        *_versionAtEnd = _manager->getVersion();
        delete this;
    }

    std::vector<std::string>* _calls;
    // Not retained: the manager has to be alive during its own final call, although the test has
    // released it by then.
    AssetsManager* _manager;
    std::string* _versionAtEnd;
};

class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = temp.path() / "res";
        storage = temp.path() / "writable" / "download";
        // The shipped copy of data.txt, which a successful update must override and a failed one
        // must leave alone.
        writeFile(resources / "data.txt", "shipped");
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(resources.string());
        files.setWritablePath((temp.path() / "writable").string());
        // Puts the download folder in front of the resource root, so an unpacked file wins over a
        // shipped one of the same name.
        files.addSearchPath(storage.string(), true);
        // The installed version. It differs from the server's 2.0, so an update is due unless a
        // test changes one of them.
        UserSettings::getInstance().setStringForKey(AssetsManager::kVersionKey, "1.0");

        // The text is read at each request, so a test can change serverVersion after the server
        // has started.
        server.routes().Get("/version.txt",
                            [this](const httplib::Request&, httplib::Response& res) {
                                res.set_content(serverVersion, "text/plain");
                            });
        server.routes().Get("/stalled", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps the request open without an answer, so only the client's own timeout can end
            // it.
            server.holdUntilReleased();
            res.set_content("3.0", "text/plain");
        });
        server.routes().Get(
            "/stalled.zip", [this](const httplib::Request&, httplib::Response& res) {
                // Half of what it announces, then nothing.
                res.set_content_provider(
                    package.size(), "application/zip",
                    [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        // The provider is called again with a growing offset. The first call sends
                        // half of the announced size; the next one waits and then returns false,
                        // which breaks the transfer off.
                        if (offset > 0) {
                            server.holdUntilReleased();
                            return false;
                        }
                        sink.write(package.data(), package.size() / 2);
                        return true;
                    });
            });
        server.routes().Get("/package.zip",
                            [this](const httplib::Request&, httplib::Response& res) {
                                // Counted before the 404 check, so a request for a missing package
                                // shows as well.
                                ++packageRequests;
                                if (package.empty()) {
                                    res.status = 404;
                                    return;
                                }
                                res.set_content(package, "application/zip");
                            });
        ASSERT_TRUE(server.start());
    }

    // FileUtils is shared by the whole process, so its writable path must not go on pointing into
    // the temporary folder.
    void TearDown() override {
        engine::Director::getInstance()->purge();
        FileUtils::getInstance().setWritablePath("");
    }

    // Builds the archive on disk and keeps its bytes in memory, where the handlers serve them
    // from. Call it before update(); while the package is empty the server answers 404.
    void setPackage(const std::vector<std::pair<std::string, std::string>>& entries) {
        const fs::path zip = temp.path() / "built.zip";
        ASSERT_TRUE(writeZip(zip, entries));
        package = readFile(zip);
    }

    // Runs one update the way the game does (it drops its reference to the
    // manager at once) and returns the delegate's calls.
    std::vector<std::string> update(const std::string& packageUrl, const std::string& versionUrl,
                                    const fs::path& storagePath) {
        std::vector<std::string> calls;
        auto* manager = new AssetsManager(packageUrl, versionUrl, storagePath.string());
        manager->setConnectionTimeout(3.0);
        // This is what ends the stalled downloads after about a second, well before the server
        // would let go.
        manager->setStallTimeout(1.0);
        // The delegate writes into the local vector, so this function must not return before the
        // final call has come.
        manager->setDelegate(new SelfDeletingDelegate(&calls, manager, &versionAtEnd));
        manager->upgrade();
        // From here on the manager has to keep itself alive until the update is over.
        manager->release();
        // Progress calls do not end the wait; only "success" or a string starting with "error"
        // does.
        const auto finished = [&] {
            return !calls.empty() &&
                   (calls.back() == "success" || calls.back().rfind("error", 0) == 0);
        };
        EXPECT_TRUE(services_tests::runFramesUntil(finished));
        // Nothing more arrives after the final call.
        const std::size_t count = calls.size();
        for (int i = 0; i < 10; ++i)
            engine::Director::getInstance()->drawFrame(1.0f / 60.0f);
        EXPECT_EQ(calls.size(), count);
        return calls;
    }

    // The usual update: the package and version from the running server, unpacked into the search
    // path.
    std::vector<std::string> update() {
        return update(server.url("/package.zip"), server.url("/version.txt"), storage);
    }

    services_tests::TempDir temp;
    fs::path resources;
    fs::path storage;
    // The blanks and the line end are deliberate: the version must come out as plain "2.0".
    std::string serverVersion = "  2.0 \r\n";
    std::string package;
    // Atomic because the server's threads count it while the test reads it.
    std::atomic<int> packageRequests{0};
    // What the manager reported as its version during the final call, copied before the delegate
    // deleted itself.
    std::string versionAtEnd;
    // Last, so it is destroyed first: its handler threads answer from the
    // members above and have ended before those go.
    services_tests::TestServer server;
};

TEST_F(AssetsManagerTest, ANewVersionIsUnpackedAndWinsOverShippedFilesAtOnce) {
    setPackage({{"data.txt", "updated"}, {"sub/dir/deep.txt", "deep"}, {"empty/", ""}});
    // Resolved (and cached) before the update.
    ASSERT_EQ(FileUtils::getInstance().fullPathForFilename("data.txt"),
              (resources / "data.txt").string());

    const std::vector<std::string> calls = update();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "success");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "progress 100");
    EXPECT_EQ(versionAtEnd, "2.0");

    // The lookup above had cached the shipped path, so this fails if the update leaves the old
    // result in the cache.
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("data.txt"),
              (storage / "data.txt").string());
    EXPECT_EQ(readFile(storage / "sub/dir/deep.txt"), "deep");
    EXPECT_TRUE(fs::is_directory(storage / "empty"));
    // Neither the downloaded archive nor the staging folder may remain after unpacking.
    EXPECT_FALSE(fs::exists(storage / AssetsManager::kPackageFileName));
    EXPECT_FALSE(fs::exists(storage / engine::ZipExtractor::kStagingFolder));
    // Storing the installed version is the game's part.
    EXPECT_EQ(UserSettings::getInstance().getStringForKey(AssetsManager::kVersionKey), "1.0");
}

TEST_F(AssetsManagerTest, APackageWithAnEntryLeavingTheStoragePathIsRefusedWhole) {
    const fs::path absolute = temp.path() / "absolute-escape";
    // Four ways to leave the storage path: straight up, up through a subfolder, an absolute path,
    // and a backslash. "sub/../../escape" comes down to "../escape", which would land in the
    // writable folder beside download.
    const std::string names[] = {"../escape", "sub/../../escape", absolute.string(), "..\\escape"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The good entry comes first, so unpacking entry by entry would already have written it
        // when the bad one is met.
        setPackage({{"good.txt", "good"}, {name, "bad"}});
        const std::vector<std::string> calls = update();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "error 3");
        EXPECT_FALSE(fs::exists(temp.path() / "writable" / "escape"));
        EXPECT_FALSE(fs::exists(temp.path() / "escape"));
        EXPECT_FALSE(fs::exists(absolute));
        EXPECT_FALSE(fs::exists(storage / "good.txt"));
        EXPECT_FALSE(fs::exists(storage / AssetsManager::kPackageFileName));
    }
}

TEST_F(AssetsManagerTest, TheStoredVersionMeansNoNewVersion) {
    serverVersion = "1.0\n";
    // The line end is trimmed before comparing, so "1.0" equals the stored version. The whole
    // vector is compared: one error and no progress, with no request for the package.
    EXPECT_EQ(update(), std::vector<std::string>{"error 2"});
    EXPECT_EQ(versionAtEnd, "1.0");
    EXPECT_EQ(packageRequests, 0);
}

TEST_F(AssetsManagerTest, NetworkFailuresAreErrorOne) {
    setPackage({{"data.txt", "updated"}});
    // A port on which nothing listens, so the connection itself fails rather than a request.
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(services_tests::closedPort());
    struct Case {
        const char* what;
        std::string packageUrl;
        std::string versionUrl;
    };
    const Case cases[] = {
        {"no server", nowhere + "/package.zip", nowhere + "/version.txt"},
        {"no version file", server.url("/package.zip"), server.url("/nothing.txt")},
        {"no package", server.url("/nothing.zip"), server.url("/version.txt")},
        {"no package URL", "", server.url("/version.txt")},
        {"no version URL", server.url("/package.zip"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(update(c.packageUrl, c.versionUrl, storage), std::vector<std::string>{"error 1"});
        // A failed download must not leave its package file behind.
        EXPECT_FALSE(fs::exists(storage / AssetsManager::kPackageFileName));
    }
    EXPECT_EQ(readFile(resources / "data.txt"), "shipped");
}

TEST_F(AssetsManagerTest, WithoutTheNetworkModuleTheUpdateIsANetworkError) {
    setPackage({{"data.txt", "updated"}});
    engine::HttpBackend::setModule("libdoctor_no_such_module.so");
    const std::vector<std::string> calls = update();
    // Restored before the checks, as the module setting is global and would break the updates of
    // later tests.
    engine::HttpBackend::setModule(engine::HttpBackend::kNetworkModule);
    EXPECT_EQ(calls, std::vector<std::string>{"error 1"});
    EXPECT_EQ(readFile(resources / "data.txt"), "shipped");
}

TEST_F(AssetsManagerTest, AnEmptyVersionFileIsANetworkError) {
    serverVersion = " \n";
    // After trimming nothing is left of the version. That counts as a failed fetch, not as a
    // version that differs from 1.0, so the package is not requested.
    EXPECT_EQ(update(), std::vector<std::string>{"error 1"});
    EXPECT_EQ(packageRequests, 0);
}

TEST_F(AssetsManagerTest, AStoragePathThatCantBeCreatedIsErrorZero) {
    // A plain file stands where a parent folder is needed, so the storage path below it cannot be
    // created.
    writeFile(temp.path() / "plain-file", "");
    EXPECT_EQ(update(server.url("/package.zip"), server.url("/version.txt"),
                     temp.path() / "plain-file" / "download"),
              std::vector<std::string>{"error 0"});
}

TEST_F(AssetsManagerTest, APackageThatIsNoZipIsErrorThree) {
    package = "this is not a zip archive";
    // The download itself succeeds, since the text is served like any package; unpacking is what
    // fails, hence 3 and not 1.
    const std::vector<std::string> calls = update();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "error 3");
    EXPECT_FALSE(fs::exists(storage / AssetsManager::kPackageFileName));
}

TEST_F(AssetsManagerTest, AServerThatStopsSendingEndsTheUpdateWithErrorOne) {
    setPackage({{"data.txt", std::string(64 * 1024, 'u')}});
    struct Case {
        const char* what;
        std::string packageUrl;
        std::string versionUrl;
    };
    // The first server stalls before any version has arrived, the second in the middle of the
    // package.
    const Case cases[] = {
        {"version file", server.url("/package.zip"), server.url("/stalled")},
        {"package", server.url("/stalled.zip"), server.url("/version.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the last call is compared, because half a package may already have reported
        // progress.
        EXPECT_EQ(update(c.packageUrl, c.versionUrl, storage).back(), "error 1");
        EXPECT_FALSE(fs::exists(storage / "data.txt"));
    }
}

}  // namespace
