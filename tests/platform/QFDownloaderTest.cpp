/*
 * Runs downloads against a local test server and checks both the reply given to the callback and
 * what ends up in the writable folder. A test starts a download with a recorder as its callback,
 * lets frames run until the callbacks are released, then compares the recorded code and text
 * pairs. Time does not pass by itself for the time-outs: the tests hand it to checkTimeOutList.
 * Refused names, time-outs and cancels are covered as well as plain success.
 */
#include "platform/QFDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "services/TestServer.h"
#include "services/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using platform_test::Reply;
using services_tests::readFile;
using services_tests::writeFile;

class QFDownloaderTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Routes are added before start, so that the server has them when the first request
        // arrives.
        server.addCommonRoutes();
        auto& routes = server.routes();
        routes.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the body holds a zero byte: 3 + 1 + 7 = 11. Without it
            // the string would end at "new", and a download that cut the data at the zero would go
            // unnoticed.
            res.set_content(std::string("new\0content", 11), "application/octet-stream");
        });
        routes.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "application/octet-stream");
        });
        ASSERT_TRUE(server.start());
    }

    // Downloads `path` to `fileName` and waits until the downloader is gone.
    std::vector<Reply> download(const std::string& path, const std::string& fileName) {
        // The recorder writes into this local vector through a pointer, so the function must not
        // return before the callback is released. Otherwise a late answer would write into a
        // vector that no longer exists.
        std::vector<Reply> replies;
        QFDownloader::downloadFile(server.url(path), fileName, recorder(&replies), 30.0f);
        EXPECT_TRUE(waitFor([&] { return callbacksReleased(); }));
        return replies;
    }

    fs::path inWritable(const std::string& name) const { return fs::path(writable) / name; }

    services_tests::TestServer server;
};

TEST_F(QFDownloaderTest, StoresTheBodyOverAnExistingFileEvenAnEmptyOne) {
    writeFile(inWritable("pic.png"), "old picture");
    EXPECT_EQ(download("/file", "pic.png"), (std::vector<Reply>{{kQFNetworkSuccess, "pic.png"}}));
    EXPECT_EQ(readFile(inWritable("pic.png")), std::string("new\0content", 11));

    // The second download goes over the 11 bytes just stored. A size of 0 shows that the old
    // content is gone and that an empty body still counts as a success.
    EXPECT_EQ(download("/empty", "pic.png"), (std::vector<Reply>{{kQFNetworkSuccess, "pic.png"}}));
    ASSERT_TRUE(fs::exists(inWritable("pic.png")));
    EXPECT_EQ(fs::file_size(inWritable("pic.png")), 0u);

    // A failed fetch leaves the old file alone.
    writeFile(inWritable("kept.png"), "kept");
    // The reply carries the file name on a failure too, so a caller can tell which download it
    // was. A time-out, tested further down, has an empty text instead.
    EXPECT_EQ(download("/missing", "kept.png"),
              (std::vector<Reply>{{kQFNetworkFailed, "kept.png"}}));
    EXPECT_EQ(readFile(inWritable("kept.png")), "kept");
}

TEST_F(QFDownloaderTest, NamesOutsideTheWritableFolderAreRefusedAndSubfoldersWork) {
    fs::create_directory(inWritable("ads"));
    EXPECT_EQ(download("/file", "ads/banner.png"),
              (std::vector<Reply>{{kQFNetworkSuccess, "ads/banner.png"}}));
    EXPECT_TRUE(fs::exists(inWritable("ads/banner.png")));
    // A folder that is not there cannot take the file.
    EXPECT_EQ(download("/file", "nofolder/x.png"),
              (std::vector<Reply>{{kQFDownloadNotWritten, "nofolder/x.png"}}));

    // A real folder next to the writable one, so a name that climbed out would have somewhere to
    // land and the emptiness check at the end means something.
    const fs::path outside = temp.path() / "outside";
    fs::create_directory(outside);
    const std::string absolute = (outside / "abs.png").string();
    // The second name goes one folder down and two up, so looking only at its start would not
    // reveal that it leaves the folder. The others cover a plain climb, an absolute path,
    // backslashes and an empty name.
    for (const std::string& name :
         {std::string("../outside/up.png"), std::string("ads/../../outside/deep.png"), absolute,
          std::string("..\\outside\\win.png"), std::string("")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(download("/file", name), (std::vector<Reply>{{kQFDownloadNotWritten, name}}));
    }
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(QFDownloaderTest, RefusedNamesSendNothingAndAreAnsweredOnTheNextFrame) {
    const std::vector<std::string> names = {"../up.png", "ads/../../deep.png", "/tmp/abs.png",
                                            "..\\win.png", ""};
    std::vector<Reply> replies;
    for (const std::string& name : names)
        QFDownloader::downloadFile(server.url("/hello"), name, recorder(&replies), 30.0f);
    // A refused download can still be cancelled before its answer is delivered, and then its
    // callback stays silent.
    std::vector<Reply> silenced;
    QFDownloader::cancelDownload(QFDownloader::downloadFile(
        server.url("/hello"), "../cancelled.png", recorder(&silenced), 30.0f));
    EXPECT_TRUE(replies.empty());  // never from inside the call

    // One frame is enough to deliver the refusals, and they come in the order of the calls.
    director->drawFrame(0.0f);
    std::vector<Reply> refused;
    for (const std::string& name : names)
        refused.push_back({kQFDownloadNotWritten, name});
    EXPECT_EQ(replies, refused);
    EXPECT_TRUE(silenced.empty());
    EXPECT_TRUE(callbacksReleased());
    EXPECT_TRUE(logged("downloader: refused file name ../up.png"));

    // The one good download after them is the only request the server sees.
    EXPECT_EQ(download("/hello", "fine.txt"),
              (std::vector<Reply>{{kQFNetworkSuccess, "fine.txt"}}));
    // The refused downloads asked for /hello too, so a count of 1 proves that none of them reached
    // the server.
    EXPECT_EQ(server.helloAnswers(), 1);
}

TEST_F(QFDownloaderTest, TimeOutsAndCancelsSilenceLateAnswers) {
    std::vector<Reply> timedOut;
    std::vector<Reply> cancelled;
    // The time-out's callback starts another download (the list is free).
    QFDownloader::downloadFile(
        server.url("/slow"), "a.png",
        [&, record = recorder(&timedOut)](int code, const char* text) {
            record(code, text);
            QFDownloader::downloadFile(server.url("/file"), "after.png", recorder(&timedOut),
                                       30.0f);
        },
        2.0f);
    QFDownloader* second =
        QFDownloader::downloadFile(server.url("/slow"), "b.png", recorder(&cancelled), 2.0f);
    // Both requests must be held by the server first, so that the cancel and the time-out meet
    // downloads that are really in flight.
    ASSERT_TRUE(server.waitForHeld(2));
    QFDownloader::cancelDownload(second);
    // Both downloads have a limit of 2.0, so this one call would make the cancelled one due as
    // well. Only the first may report.
    QFDownloader::checkTimeOutList(2.0f);
    EXPECT_EQ(timedOut, (std::vector<Reply>{{kQFNetworkTimeOut, ""}}));

    server.release();
    // The held answers now arrive late. They must neither call back a second time nor write a.png
    // or b.png, while after.png, started from inside the time-out callback, completes normally.
    ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
    EXPECT_EQ(timedOut,
              (std::vector<Reply>{{kQFNetworkTimeOut, ""}, {kQFNetworkSuccess, "after.png"}}));
    EXPECT_TRUE(cancelled.empty());
    EXPECT_FALSE(fs::exists(inWritable("a.png")));
    EXPECT_FALSE(fs::exists(inWritable("b.png")));
}

TEST_F(QFDownloaderTest, CancellingAllSilencesEveryDownload) {
    std::vector<Reply> replies;
    QFDownloader* first =
        QFDownloader::downloadFile(server.url("/file"), "one.png", recorder(&replies), 30.0f);
    QFDownloader::downloadFile(server.url("/file"), "two.png", recorder(&replies), 30.0f);
    // Called through one download but meant for the whole list, so two.png falls silent as well.
    first->cancelAllDownloader();
    // 60 is past the limit of 30, so a cancelled download still on the list would report a
    // time-out here.
    QFDownloader::checkTimeOutList(60.0f);
    ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
    EXPECT_TRUE(replies.empty());
    EXPECT_FALSE(fs::exists(inWritable("one.png")));
}

}  // namespace
