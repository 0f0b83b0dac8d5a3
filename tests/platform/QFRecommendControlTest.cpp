/*
 * Drives the recommendation controller from list request to corner icon and quit dialog. A local
 * HTTP server hands out a JSON list and generated pictures, the controller stores them with an
 * index in a writable folder, and the tests look at the entries, the files, the recorded requests
 * and the view. Time does not pass by itself here: tests call onSecondUpdate to play the ticker
 * and wait for downloads in between. The controller is a singleton, so a restart is played by
 * destroying it and getting a new one while the folder stays. The last tests build the corner view
 * and the quit dialog directly, with pictures written to disk.
 */
#include "platform/QFRecommendControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "PromoPictures.h"
#include "data/QFGameUtils.h"
#include "engine/device/OpenUrl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "platform/ImageFileFormat.h"
#include "platform/QFQuitRecommend.h"
#include "platform/QFRecommendView.h"
#include "services/TestServer.h"
#include "services/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
constexpr char kOwnId[] = "com.quillfen.doctor";

// One app as the server offers it. The size strings become response bodies in PromoServer::body,
// so a failing picture is listed and requested just like a good one.
struct App {
    std::string id;
    std::string iconSize;  // what the server's icon is: "WxH", "404" or "junk"
    std::string pictureSize;
    std::string link;  // "": the store link of the id
};
// The defaults are sizes that work: 150x200 is a shape the corner accepts, and 346x200 fills the
// quit dialog's box at scale 1. A test names only what it wants to go wrong.
App app(const std::string& id, const std::string& icon = "150x200",
        const std::string& picture = "346x200", const std::string& link = "") {
    return {id, icon, picture, link};
}

// The studio's server on 127.0.0.1: the list and the apps' pictures, with
// every request written down and the number in flight at once.
class PromoServer {
public:
    // Both handlers capture this and run on the server's side while the test goes on, so the list,
    // the pictures and the request record are touched under the mutex. A constructor cannot use
    // ASSERT, hence the started flag that SetUp checks.
    PromoServer() {
        server.routes().Get(QFRecommendControl::kListPath,
                            [this](const httplib::Request&, httplib::Response& res) {
                                // record() takes the same mutex, which is not recursive, so it has
                                // to finish before the lock below is taken. Swapping the two lines
                                // would deadlock.
                                record("list");
                                std::lock_guard<std::mutex> lock(mutex);
                                res.set_content(list, "application/json");
                            });
        server.routes().Get(R"(/pic/(.+))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                // The count includes this request and drops again only when the
                                // response is filled in. A client that loads one picture after the
                                // other therefore leaves maxInFlight at 1.
                                const int now = ++inFlight;
                                maxInFlight = std::max(maxInFlight.load(), now);
                                record(req.matches[1]);
                                std::string body;
                                {
                                    std::lock_guard<std::mutex> lock(mutex);
                                    auto it = pictures.find(req.matches[1]);
                                    if (it != pictures.end()) body = it->second;
                                }
                                // An empty body covers two cases: a name that was never served and
                                // an app whose size string is "404".
                                if (body.empty())
                                    res.status = 404;
                                else
                                    res.set_content(body, "image/png");
                                --inFlight;
                            });
        started = server.start();
    }

    // Serves `apps` as the list, and their pictures.
    void serve(const std::vector<App>& apps) {
        // Held for the whole build, so a request cannot see half a list. body() takes no lock and
        // may be called meanwhile.
        std::lock_guard<std::mutex> lock(mutex);
        list = "{\"apps\": [";
        for (std::size_t i = 0; i < apps.size(); ++i) {
            const App& a = apps[i];
            const std::string link = a.link.empty() ? "market://details?id=" + a.id : a.link;
            // Values are pasted in without JSON escaping, so ids and links must not hold quotes or
            // backslashes. The index i puts a comma before each app but the first.
            list += std::string(i ? "," : "") + "{\"id\": \"" + a.id + "\", \"name\": \"" + a.id +
                    "\", \"icon\": \"" + server.url("/pic/" + a.id + "_icon.png") +
                    "\", \"icon346x200\": \"" + server.url("/pic/" + a.id + "_pic.png") +
                    "\", \"url\": \"" + link + "\"}";
            // These names must match the ends of the two addresses above, since the route looks
            // pictures up by what follows /pic/. Serving an id again replaces its pictures.
            pictures[a.id + "_icon.png"] = body(a.iconSize);
            pictures[a.id + "_pic.png"] = body(a.pictureSize);
        }
        list += "]}";
    }
    void setList(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        list = text;
    }
    // Returns a copy made under the lock, so the caller can compare it while further requests come
    // in.
    std::vector<std::string> hits() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    // Counts whole names: "list" for the list, or a picture name such as com.a_icon.png.
    int count(const std::string& what) {
        const std::vector<std::string> all = hits();
        return static_cast<int>(std::count(all.begin(), all.end(), what));
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    services_tests::TestServer server;
    bool started = false;
    std::atomic<int> inFlight{0}, maxInFlight{0};

private:
    static std::string body(const std::string& size) {
        // Must come before the parsing. "404" has no x, so find gives npos, x + 1 wraps to 0, and
        // both halves would read 404: a valid picture of 404x404 instead of an error.
        if (size == "404") return "";
        if (size == "junk") return "this is not a picture";
        const std::size_t x = size.find('x');
        // For "150x200" the x is at index 3, so the halves are "150" and "200". Any other text
        // without leading digits makes stoi throw.
        return platform_test::pngBytes(std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1)));
    }
    void record(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(what);
    }
    std::mutex mutex;
    std::string list = "{\"apps\": []}";
    std::map<std::string, std::string> pictures;
    std::vector<std::string> requests;
};

// Gives each test its own server with an empty request record, and a controller that points at it
// but has not started. Tests decide themselves whether to call start(), to load the index or to
// add entries by hand.
class QFRecommendControlTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(promo.started);
        QFGameUtils::initRandomSeed();
        control = QFRecommendControl::getInstance();
        control->setServerHost(promo.host());
    }
    // The controller goes before the base class takes down its surroundings. Tests that play a
    // restart may have destroyed the instance already, so this call can come with none alive.
    void TearDown() override {
        QFRecommendControl::destroyInstance();
        PlatformTest::TearDown();
    }

    // Starts the controller and waits until the list's first app is done.
    void start() {
        // A failed ASSERT in a helper leaves the helper only, so after a timeout the test itself
        // carries on and its own checks fail as well.
        control->initRecommendInfos(kOwnId);
        ASSERT_TRUE(waitFor([&] { return !control->isRequesting() && !control->isDownloading(); }));
    }
    // One refresh cycle of the ticker (61 ticks), then the downloads it began.
    void nextCycle() {
        for (int i = 0; i <= QFRecommendControl::kRefreshPeriod; ++i)
            control->onSecondUpdate(1.0f);
        ASSERT_TRUE(waitFor([&] { return !control->isDownloading(); }));
    }
    // An unknown id also reads as not ready. Where the difference matters, tests check the number
    // of entries too.
    bool ready(const std::string& id) const {
        const QFRecommendStorageInfo* info = control->getRecomInfoByID(id);
        return info && info->ready;
    }
    std::string index() const {
        return services_tests::readFile(fs::path(writable) / QFRecommendControl::kIndexFile);
    }
    QFRecommendStorageInfo* entry(const std::string& id, bool listed, bool isReady = false) {
        QFRecommendStorageInfo* info = QFRecommendStorageInfo::create();
        info->id = id;
        info->recomUrl = "market://details?id=" + id;
        info->triImgUrl = "http://x/" + id + ".png";
        info->rectImgUrl = "http://x/" + id + "_r.png";
        info->listed = listed;
        info->ready = isReady;
        return info;
    }

    PromoServer promo;
    QFRecommendControl* control = nullptr;
};

// The match ignores case and is not tied to the end of the address: a query may follow, and a host
// with .png in it counts. With several kinds present, .png wins over .jpg in b.png.jpg. The result
// is a normal form, so jpeg gives .jpg and tiff gives .tif, while an unknown kind gives an empty
// string.
TEST(ImageFileFormatTest, TheKindIsFoundAnywhereInTheUrl) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://a/b.PNG", ".png"},
        {"http://a/b.jpg", ".jpg"},
        {"http://a/b.jpeg?x=1", ".jpg"},
        {"http://a/b.tiff", ".tif"},
        {"http://a/b.webp", ".webp"},
        {"http://a/b.png.jpg", ".png"},
        {"http://a.png.host/pic", ".png"},
        {"http://a/b.gif", ""},
        {"", ""},
    };
    for (const auto& [url, extension] : cases)
        EXPECT_EQ(ImageFileFormat::getImageFileFormat(url), extension) << url;
}

TEST_F(QFRecommendControlTest, TheListComesInAndTheAppsGetTheirPicturesOneAtATime) {
    promo.serve({app(kOwnId), app("com.a"), app("com.b")});
    start();
    // The first app of the list first, icon then picture, nothing at once.
    EXPECT_EQ(promo.hits(), (std::vector<std::string>{"list", std::string(kOwnId) + "_icon.png",
                                                      std::string(kOwnId) + "_pic.png"}));
    ASSERT_EQ(control->getRecomInfos().size(), 3u);
    EXPECT_TRUE(ready(kOwnId));
    EXPECT_FALSE(ready("com.a"));
    const QFRecommendStorageInfo* own = control->getRecomInfoByID(kOwnId);
    // The stored name is derived from the picture's address, so the test can work out the expected
    // name from the same address.
    EXPECT_EQ(own->triImgFile, QFRecommendControl::pictureFileName(
                                   promo.server.url("/pic/" + std::string(kOwnId) + "_icon.png")));
    EXPECT_TRUE(fs::exists(fs::path(writable) / own->rectImgFile));
    // The index holds every app in list order; only the first is ready.
    const std::string text = index();
    EXPECT_NE(text.find("<ROOT>"), std::string::npos);
    EXPECT_LT(text.find(kOwnId), text.find("com.a"));
    EXPECT_LT(text.find("com.a"), text.find("com.b"));
    EXPECT_NE(text.find("<state>1</state>"), std::string::npos);
    // This game's own app is ready but never in the corner.
    control->onSecondUpdate(1.0f);
    EXPECT_FALSE(control->getView()->isShowingTriRecom());

    // The refresh comes on tick 61, not 60 (one tick was above).
    for (int i = 1; i < QFRecommendControl::kRefreshPeriod; ++i)
        control->onSecondUpdate(1.0f);
    EXPECT_FALSE(control->isDownloading());
    control->onSecondUpdate(1.0f);
    EXPECT_TRUE(control->isDownloading());
    ASSERT_TRUE(waitFor([&] { return !control->isDownloading(); }));
    EXPECT_TRUE(ready("com.a"));
    EXPECT_FALSE(ready("com.b"));
    control->onSecondUpdate(1.0f);
    EXPECT_TRUE(control->getView()->isShowingTriRecom());
    // The link can be checked exactly because com.a is the one candidate: the own app is left out
    // and com.b is not ready.
    EXPECT_EQ(control->getView()->getCurRecomUrl(), "market://details?id=com.a");
    EXPECT_EQ(promo.maxInFlight.load(), 1);
    // The refresh went on with the pictures of the stored entries and did not ask for the list
    // again.
    EXPECT_EQ(promo.count("list"), 1);
}

// Adding an entry whose id is known updates the stored one instead of appending. Its ready state
// lasts only while the addresses stay the same, since the files on disk belong to the old ones.
TEST_F(QFRecommendControlTest, MergingKeepsKnownAppsAndAChangedLinkMakesThemNotReady) {
    control->addLocalRecomInfo(entry("com.a", false, true));
    control->addLocalRecomInfo(entry("com.b", false, true));
    // addLocalRecomInfo marks an entry as listed whatever the flag it came with, so the flags are
    // cleared by hand. The last loop then proves that the second round of adding set them again.
    for (QFRecommendStorageInfo* info : control->getRecomInfos())
        info->listed = false;

    QFRecommendStorageInfo* same = entry("com.a", false);
    QFRecommendStorageInfo* changed = entry("com.b", false);
    // One changed picture address is enough to lose the ready state, even though the icon's
    // address is the same.
    changed->rectImgUrl = "http://x/new.png";
    QFRecommendStorageInfo* fresh = entry("com.c", false);
    for (QFRecommendStorageInfo* info : {same, changed, fresh})
        control->addLocalRecomInfo(info);

    ASSERT_EQ(control->getRecomInfos().size(), 3u);
    EXPECT_NE(control->getRecomInfos()[0], same);  // the stored entry stays
    EXPECT_TRUE(ready("com.a"));
    EXPECT_FALSE(ready("com.b"));
    EXPECT_EQ(control->getRecomInfoByID("com.b")->rectImgUrl, "http://x/new.png");
    EXPECT_FALSE(ready("com.c"));
    for (const QFRecommendStorageInfo* info : control->getRecomInfos())
        EXPECT_TRUE(info->listed) << info->id;
}

TEST_F(QFRecommendControlTest, PruningForgetsUnlistedAppsBeyondTwentyWithOnlyTheirOwnFiles) {
    // 25 apps, 3 of them no longer listed: those 3 go with their pictures.
    const std::string iconName = QFRecommendControl::pictureFileName("http://x/old.png");
    services_tests::writeFile(fs::path(writable) / iconName, "picture");
    services_tests::writeFile(fs::path(writable) / "gdt.xml", "the progress");
    for (int i = 0; i < 25; ++i) {
        // The condition is false for 0, 8 and 16 only. 24 is also divisible by 8 but lies above
        // 16, so it stays listed.
        QFRecommendStorageInfo* info = entry("com.app" + std::to_string(i), i % 8 != 0 || i > 16);
        if (i == 0) info->triImgFile = iconName;
        // An index edited on disk must not reach other files.
        if (i == 8) info->rectImgFile = "gdt.xml";
        if (i == 16) info->triImgFile = "../outside.png";
        control->addLocalRecomInfo(info);
        // Adding marks the entry as listed, so the flag is set once more afterwards. This relies
        // on a new id being stored as the very object passed in.
        info->listed = i % 8 != 0 || i > 16;
    }
    control->checkRecomLocalStorageFiles();
    // Pruning stops at 22, still above twenty, because the remaining apps are all listed.
    EXPECT_EQ(control->getRecomInfos().size(), 22u);
    for (const char* gone : {"com.app0", "com.app8", "com.app16"})
        EXPECT_EQ(control->getRecomInfoByID(gone), nullptr) << gone;
    EXPECT_FALSE(fs::exists(fs::path(writable) / iconName));
    // com.app8 itself is forgotten, but the file its entry named is not one of its pictures and
    // has to survive.
    EXPECT_TRUE(fs::exists(fs::path(writable) / "gdt.xml"));
    control->saveLocalRecomInfos();
    const std::string text = index();
    std::size_t entries = 0;
    // Counts opening tags; starting one past the last match keeps the search from finding the same
    // tag again.
    for (std::size_t at = text.find("<recom_info>"); at != std::string::npos;
         at = text.find("<recom_info>", at + 1))
        ++entries;
    EXPECT_EQ(entries, 22u);

    // Listed apps are never forgotten, even beyond twenty.
    for (QFRecommendStorageInfo* info : control->getRecomInfos())
        info->listed = true;
    for (int i = 0; i < 3; ++i)
        control->addLocalRecomInfo(entry("com.more" + std::to_string(i), true));
    // The count is 22 + 3 = 25 again, as before the first pruning, but with no unlisted entry
    // nothing may go.
    control->checkRecomLocalStorageFiles();
    EXPECT_EQ(control->getRecomInfos().size(), 25u);
}

TEST_F(QFRecommendControlTest, AppsWithAShortLinkOrAnUndecodablePictureAreNeverReady) {
    promo.serve(
        {app("com.short", "150x200", "346x200", "abc"), app("com.junk", "150x200", "junk")});
    start();
    EXPECT_FALSE(ready("com.short"));
    nextCycle();  // the failed app is passed over: the next one gets its turn
    EXPECT_FALSE(ready("com.junk"));
    // The junk arrives as a normal answer and is saved, so the file exists. It is the decoding
    // that keeps the app from being ready.
    EXPECT_TRUE(
        fs::exists(fs::path(writable) / control->getRecomInfoByID("com.junk")->rectImgFile));
    control->onSecondUpdate(1.0f);
    EXPECT_FALSE(control->getView()->isShowingTriRecom());
}

// Three rounds: start() tries com.dead and gets a 404, the first cycle turns to com.good, and the
// second comes back to com.dead.
TEST_F(QFRecommendControlTest, OneBadAppDoesNotHoldBackTheOthers) {
    promo.serve({app("com.dead", "404"), app("com.good")});
    start();
    EXPECT_FALSE(ready("com.dead"));
    EXPECT_FALSE(ready("com.good"));
    nextCycle();
    EXPECT_TRUE(ready("com.good"));
    // With every other app done, the failed one is tried again.
    nextCycle();
    // Exactly two, one from start() and one from the last cycle. A third would mean that the cycle
    // for com.good had asked for it too.
    EXPECT_EQ(promo.count("com.dead_icon.png"), 2);
}

// An app needs a non-empty string as its id, so four of the five elements are dropped. For the one
// that is kept, members of another type are not converted: the number 7 becomes an empty address,
// not "7".
TEST_F(QFRecommendControlTest, ServerMembersOfTheWrongTypeReadAsEmpty) {
    promo.setList(R"({"apps": [
        {"id": 42, "name": "number id"},
        {"id": null},
        {"id": ""},
        "not an app",
        {"id": "com.ok", "name": {"x": 1}, "icon": 7, "icon346x200": ["a"], "url": true}
    ]})");
    start();
    ASSERT_EQ(control->getRecomInfos().size(), 1u);
    const QFRecommendStorageInfo* ok = control->getRecomInfoByID("com.ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->name, "");
    EXPECT_EQ(ok->triImgUrl, "");
    EXPECT_EQ(ok->rectImgUrl, "");
    EXPECT_EQ(ok->recomUrl, "");
}

TEST_F(QFRecommendControlTest, AnUnreachableServerOrABadAnswerKeepsTheStoredList) {
    promo.serve({app("com.a")});
    start();
    ASSERT_TRUE(ready("com.a"));
    const std::string stored = index();
    QFRecommendControl::destroyInstance();

    // The first round finds nothing listening, the second gets an answer that breaks off inside
    // the JSON. In both, com.a must come back from the index, and com.new must not slip in from
    // the readable part.
    for (const std::string& host :
         {"http://127.0.0.1:" + std::to_string(services_tests::closedPort()), promo.host()}) {
        SCOPED_TRACE(host);
        promo.setList("{\"apps\": [ {\"id\": \"com.new\"");  // cut short
        control = QFRecommendControl::getInstance();
        control->setServerHost(host);
        start();
        ASSERT_EQ(control->getRecomInfos().size(), 1u);
        EXPECT_TRUE(ready("com.a"));
        QFRecommendControl::destroyInstance();
        // Compared after the controller is gone, so that anything written on the way out is
        // covered too.
        EXPECT_EQ(index(), stored);
    }
}

TEST_F(QFRecommendControlTest, AnOfflineRestartShowsTheCornerFromTheIndex) {
    promo.serve({app("com.a")});
    start();
    ASSERT_TRUE(ready("com.a"));
    QFRecommendControl::destroyInstance();
    const std::size_t requests = promo.hits().size();

    control = QFRecommendControl::getInstance();
    control->setServerHost("");
    // Called directly instead of through start(), because no request is expected and
    // isRequesting() has to be false right away.
    control->initRecommendInfos(kOwnId);
    EXPECT_FALSE(control->isRequesting());
    control->onSecondUpdate(1.0f);
    EXPECT_TRUE(control->getView()->isShowingTriRecom());
    // The width is that of the 150x200 icon saved by the first run, so the picture really came
    // from disk.
    EXPECT_EQ(control->getView()->getRecomLayerSize().width, 150.0f);
    EXPECT_EQ(promo.hits().size(), requests);
}

TEST_F(QFRecommendControlTest, AnIndexWithoutARootIsReplaced) {
    services_tests::writeFile(fs::path(writable) / QFRecommendControl::kIndexFile, "<<<not xml");
    // Loading is called without starting the controller, so no list request can refill the
    // entries. The unreadable index is deleted, and saving an empty list then writes a bare root.
    control->loadLocalRecomInfos();
    EXPECT_TRUE(control->getRecomInfos().empty());
    EXPECT_FALSE(fs::exists(fs::path(writable) / QFRecommendControl::kIndexFile));
    control->saveLocalRecomInfos();
    EXPECT_NE(index().find("<ROOT/>"), std::string::npos);
}

// The corner accepts icons of its own shape only, and tries again each second.
TEST_F(QFRecommendControlTest, CornerIconsOfTheWrongShapeAreNotShown) {
    struct Case {
        int w, h;
        bool shown;
    };
    // The height stays at 200, so only the ratio changes: 0.70, 0.75 and 0.80 are accepted, 0.50
    // and 1.00 are not. The exact limits lie somewhere between these and are not pinned down here.
    for (const Case& c : {Case{150, 200, true}, Case{140, 200, true}, Case{160, 200, true},
                          Case{200, 200, false}, Case{100, 200, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The width in the name gives each case its own file, so none can meet a picture loaded
        // for an earlier one.
        const std::string name = "icon" + std::to_string(c.w) + ".png";
        services_tests::writeFile(fs::path(writable) / name, platform_test::pngBytes(c.w, c.h));
        QFRecommendView* view = QFRecommendView::create();
        view->refreshRecommendLayer("market://details?id=x", name);
        view->onRecomLayerUpdate();
        EXPECT_EQ(view->isShowingTriRecom(), c.shown);
        // A refused icon leaves the refresh flag set, which is what makes the next update try
        // again. Showing one clears it.
        EXPECT_EQ(view->getNeedRefresh(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(view->getRecomLayerSize().width, static_cast<float>(c.w));
        }
    }
}

TEST_F(QFRecommendControlTest, TheCornerIconOpensItsStorePageAndLetsOtherTouchesPass) {
    services_tests::writeFile(fs::path(writable) / "icon.png", platform_test::pngBytes(150, 200));
    QFRecommendView* view = QFRecommendView::create();
    // The view has to be part of the scene here, as the touches are sent through the director's
    // dispatcher.
    scene->addChild(view);
    view->refreshRecommendLayer("market://details?id=com.a", "icon.png");
    view->onRecomLayerUpdate();
    view->setRecommendLayerVisible(true);
    // Addresses are collected for getOpenedUrls instead of being opened. The setting is static and
    // outlives the test, so it is switched back at the end.
    engine::OpenUrl::setRecordOnly(true);
    engine::OpenUrl::clearOpenedUrls();
    auto* dispatcher = director->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, {300.0f, 300.0f});
    dispatcher->dispatchTouchEnded(0, {300.0f, 300.0f});
    EXPECT_TRUE(engine::OpenUrl::getOpenedUrls().empty());
    // The y axis points up: 900 is 60 below the top edge of a screen 960 high.
    dispatcher->dispatchTouchBegan(0, {40.0f, 900.0f});  // top-left corner of 640 x 960
    dispatcher->dispatchTouchEnded(0, {40.0f, 900.0f});
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(),
              std::vector<std::string>{"market://details?id=com.a"});
    // Hidden, it takes no taps.
    view->setRecommendLayerVisible(false);
    dispatcher->dispatchTouchBegan(0, {40.0f, 900.0f});
    // The record was not cleared, so the one address is still that of the tap before.
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls().size(), 1u);
    engine::OpenUrl::setRecordOnly(false);
}

// Width and height are scaled separately to a box of 346x200, without keeping the shape. 692x400
// gives 0.5 both ways, while 300x300 gives about 1.153 and 0.667.
TEST_F(QFRecommendControlTest, TheQuitPictureIsStretchedToItsBox) {
    services_tests::TempDir resources;
    // The default picture is 173x100, half the box, so the case without a picture is recognised by
    // its scale of 2.
    services_tests::writeFile(resources.path() / QFQuitRecommend::kDefaultPicture,
                              platform_test::pngBytes(173, 100));
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    struct Case {
        int w, h;  // 0: no picture
        float sx, sy;
        bool recommended;
    };
    for (const Case& c :
         {Case{692, 400, 0.5f, 0.5f, true}, Case{300, 300, 346.f / 300, 200.f / 300, true},
          Case{346, 200, 1.0f, 1.0f, true}, Case{0, 0, 2.0f, 2.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string name;
        if (c.w) {
            name = "pic" + std::to_string(c.w) + ".png";
            services_tests::writeFile(fs::path(writable) / name, platform_test::pngBytes(c.w, c.h));
        }
        QFQuitRecommend* dialog = QFQuitRecommend::createQuitLayer(nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->showSceneLayer(name, "market://details?id=com.a", 1.0f);
        // A link alone does not count: the case without a picture passes the same link and still
        // has no recommendation.
        EXPECT_EQ(dialog->hasRecommendation(), c.recommended);
        ASSERT_NE(dialog->getPicture(), nullptr);  // the default picture without one
        EXPECT_NEAR(dialog->getPicture()->getScaleX(), c.sx, 1e-4);
        EXPECT_NEAR(dialog->getPicture()->getScaleY(), c.sy, 1e-4);
    }
}

}  // namespace
