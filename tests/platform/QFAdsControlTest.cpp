/*
 * Drives the ad controller against a local HTTP server that serves the configuration, the ad
 * answers and the pictures. The fixture starts that server and points the service endpoints at it
 * before a test initialises the controller. Tests then call the one-second tick by hand, and wait
 * for the answers that arrive asynchronously. What happened is read from three places: the
 * controller's getters, the files in the writable folder and the server's log of requests. The
 * controller is a singleton, so a test that needs a fresh start destroys it and must fetch the
 * pointer again.
 */
#include "platform/QFAdsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/OpenUrl.h"
#include "engine/util/Md5.h"
#include "platform/PlatformTestSupport.h"
#include "platform/PromoPictures.h"
#include "platform/QFAdsView.h"
#include "platform/QFServiceEndpoints.h"
#include "servers/HouseAdService.h"
#include "servers/ReferenceServer.h"

namespace {

// A configuration with the given common attributes, sizes and culture entries.
std::string config(const std::string& common, const std::string& sizes,
                   const std::string& cultures) {
    // The sizes go only under QFAd, while PubCenter always has one banner size with the IDs pa and
    // pu. The cultures can therefore name either ad type without further setup.
    return "<AdSettings><Common " + common + "/><AdTypes><AdType Name=\"QFAd\" Server=\"S\">" +
           sizes +
           "</AdType><AdType Name=\"PubCenter\" Server=\"\"><Size WH=\"480_80\" Width=\"480\" "
           "Height=\"80\" AppID=\"pa\" SecondaryID=\"pu\"/></AdType></AdTypes>"
           "<CultureDescriptors>" +
           cultures + "</CultureDescriptors></AdSettings>";
}

// The member order matters: the server is declared after the ad service, so it is destroyed first,
// while the service behind its routes still exists. The controller is fetched when the fixture is
// constructed, which is before SetUp sets the endpoints, so a test must call initAdControl before
// it relies on the server's address.
class QFAdsControlTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fixed seed makes draws from the drand48 family repeat from run to run.
        srand48(7);
        // This key comes back as the a= parameter of the expected ad request addresses.
        QFBaseManagement::getInstance()->setAdSettingKey("doctorclinic_android");
        server.addRoutes(houseAds.routes());
        // The server has to run before its address is handed to the endpoints on the next line, so
        // a failed start ends the test here.
        ASSERT_TRUE(server.start());
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(server.url());
        // Both the recording switch and the list of opened links are shared by the whole process.
        // The list is emptied so that links from an earlier test are not counted.
        engine::OpenUrl::setRecordOnly(true);
        engine::OpenUrl::clearOpenedUrls();
    }
    void TearDown() override {
        // The controller goes first, while the server and endpoints it was using are still in
        // place. The endpoints and the switch are global and would otherwise leak into the next
        // test.
        QFAdsControl::destroyInstance();
        engine::OpenUrl::setRecordOnly(false);
        server.stop();
        QFServiceEndpoints::current() = QFServiceEndpoints::fromSettings();
        PlatformTest::TearDown();
    }
    // Ticks the controller as its one-second ticker does, `n` times.
    void tick(int n) {
        // Calls the tick directly, so the test decides exactly how many there are and need not
        // wait real seconds.
        for (int i = 0; i < n; ++i)
            ads->onSecondEvent();
    }
    std::string stored(const std::string& name) const {
        return engine::FileUtils::getInstance().getStringFromFile(writable + name);
    }
    int bannerPictureGets() const {
        int n = 0;
        // Banner and full-screen pictures share the adimage route, so only paths with "/banner-"
        // are counted. The comparison adds 1 for a match and 0 otherwise.
        for (const servers::ReceivedRequest& request : server.requests("adimage"))
            n += request.path.find("/banner-") != std::string::npos;
        return n;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(writable + name); }

    servers::HouseAdService houseAds{{}};
    servers::ReferenceServer server;
    QFAdsControl* ads = QFAdsControl::getInstance();
    // Filled by the callback passed to initAdControl: one entry for each call, oldest first.
    std::vector<bool> refreshed;
};

// Each row is parsed by a new controller and compared with the interval, the current culture's
// weights and the number of full-screen sizes. The checks after the loop use the controller left
// by the last row.
TEST_F(QFAdsControlTest, ParseReadsTheConfigurationAndMendsWhatTheServerGetsWrong) {
    struct Case {
        const char* what;
        std::string text;
        int interval;
        std::vector<std::pair<std::string, int>> entries;  // of the current culture
        std::size_t fullScreenSizes;
    };
    // For rows that are not about sizes: 480 by 80 does not count as full-screen, so their last
    // number is 0.
    const std::string banner = "<Size WH=\"480_80\" Width=\"480\" Height=\"80\"/>";
    // A house entry is added only to a culture that has none, and it gets what is missing to 100:
    // PubCenter 40 gives QFAd 100 - 40 = 60, but 40 and 10 stay as they are though they add up to
    // 50. A weight of -50 is read as 0, so the added entry gets the full 100. An interval of 5 is
    // raised to 10, while "nan" leaves the default of 60.
    const std::vector<Case> cases = {
        {"interval below 10 becomes 10", config("Interval=\"5\"", banner, ""), 10, {}, 0},
        {"nan interval is absent", config("Interval=\"nan\"", banner, ""), 60, {}, 0},
        {"house weight added up to 100",
         config("", banner,
                "<C CultureName=\"default\"><E AdType=\"PubCenter\" Probability=\"40\"/></C>"),
         60,
         {{"PubCenter", 40}, {"QFAd", 60}},
         0},
        {"a house entry: nothing added",
         config("", banner,
                "<C CultureName=\"default\"><E AdType=\"PubCenter\" Probability=\"40\"/>"
                "<E AdType=\"QFAd\" Probability=\"10\"/></C>"),
         60,
         {{"PubCenter", 40}, {"QFAd", 10}},
         0},
        {"negative weight counts as none",
         config("", banner,
                "<C CultureName=\"default\"><E AdType=\"PubCenter\" Probability=\"-50\"/></C>"),
         60,
         {{"PubCenter", 0}, {"QFAd", 100}},
         0},
        {"no default: the last culture",
         config("", banner,
                "<C CultureName=\"a\"><E AdType=\"PubCenter\" Probability=\"100\"/></C>"
                "<C CultureName=\"b\"><E AdType=\"QFAd\" Probability=\"7\"/></C>"),
         60,
         {{"QFAd", 7}},
         0},
        {"full-screen sizes: big or marked, TRUE is not true",
         config("",
                "<Size WH=\"a\" Width=\"480\" Height=\"800\"/>"
                "<Size WH=\"b\" Width=\"100\" Height=\"100\" IsFullScreen=\"true\"/>"
                "<Size WH=\"c\" Width=\"100\" Height=\"100\" IsFullScreen=\"TRUE\"/>",
                ""),
         60,
         {},
         2},
    };
    for (const Case& c : cases) {
        // Without a new instance, values from the previous row could stay and hide an error. The
        // old pointer is invalid after the destruction, so it is fetched again.
        QFAdsControl::destroyInstance();
        ads = QFAdsControl::getInstance();
        ASSERT_TRUE(ads->parseAdsConfig(c.text)) << c.what;
        EXPECT_EQ(ads->getRefreshInterval(), c.interval) << c.what;
        EXPECT_EQ(ads->getFullScreenSizes().size(), c.fullScreenSizes) << c.what;
        std::vector<std::pair<std::string, int>> entries;
        // A configuration without cultures may leave no current culture. The list then stays empty
        // and equals the row's {}.
        if (const QFAdsCulture* culture = ads->getCurCulture())
            for (const QFAdsProbabilities& e : culture->entries)
                entries.emplace_back(e.AdType, e.Probability);
        EXPECT_EQ(entries, c.entries) << c.what;
    }
    EXPECT_EQ(ads->getDefPubcenterBannerID(), "pa");
    // The text is JSON and has no root element. Parsing must report failure and leave the two
    // full-screen sizes of the last row in place.
    EXPECT_FALSE(ads->parseAdsConfig("{\"err_code\":0}"));
    EXPECT_EQ(ads->getFullScreenSizes().size(), 2u) << "a rootless answer changes nothing";
}

TEST_F(QFAdsControlTest, SizeLookupDiffersFromTheParseRuleAtExactly480Wide) {
    // Neither size is marked as full-screen, so only the dimensions decide. The parse rule in the
    // test above counts 480 by 800 as full-screen, but this lookup passes over x at 480 and
    // returns y at 481. The banner lookup finds neither of them.
    const AdTypeDesc type{
        "QFAd", "", {{"x", 480, 800, "", "", false}, {"y", 481, 800, "", "", false}}};
    ASSERT_NE(QFAdsControl::getTagSizeBySizeType(type, kQFAdsFullScreen), nullptr);
    EXPECT_EQ(QFAdsControl::getTagSizeBySizeType(type, kQFAdsFullScreen)->WH, "y");
    EXPECT_EQ(QFAdsControl::getTagSizeBySizeType(type, kQFAdsBanner), nullptr);
}

TEST_F(QFAdsControlTest, WeightedPickFollowsTheWeights) {
    ASSERT_TRUE(ads->parseAdsConfig(
        config("", "",
               "<C CultureName=\"default\"><E AdType=\"PubCenter\" Probability=\"80\"/>"
               "<E AdType=\"QFAd\" Probability=\"20\"/></C>")));
    // A weight of 20 out of 100 gives 2000 expected house picks in 10000 draws. The standard
    // deviation is about 40 (the root of 10000 * 0.2 * 0.8), so a margin of 200 is five deviations
    // wide.
    int house = 0;
    for (int i = 0; i < 10000; ++i)
        house += ads->getRandomProb()->AdType == "QFAd";
    EXPECT_NEAR(house, 2000, 200);

    ASSERT_TRUE(ads->parseAdsConfig(
        config("", "", "<C CultureName=\"default\"><E AdType=\"QFAd\" Probability=\"0\"/></C>")));
    // The culture already has a house entry, so nothing is added and the total weight is 0. There
    // is nothing to draw from, and the pick is null.
    EXPECT_EQ(ads->getRandomProb(), nullptr);
    ads->initAdControl([this](bool ok) { refreshed.push_back(ok); }, false);
    // Parsed a second time because initAdControl loads a configuration of its own, which would
    // replace the zero weight.
    ASSERT_TRUE(ads->parseAdsConfig(
        config("", "", "<C CultureName=\"default\"><E AdType=\"QFAd\" Probability=\"0\"/></C>")));
    // The first tick already refreshes. With no ad type drawn, the callback gets false.
    tick(1);
    EXPECT_EQ(refreshed, std::vector<bool>{false});
}

TEST_F(QFAdsControlTest, FirstStartUsesTheBuiltInConfigurationAndStoresTheServersForTheNext) {
    ads->initAdControl([this](bool ok) { refreshed.push_back(ok); }, false);
    EXPECT_EQ(ads->getCurCulture()->CultureName, "default");
    // The address is compared as a whole, including the double slash after the host.
    EXPECT_EQ(ads->getQFAdsFullAdServerUrl(),
              server.url() + "//AdvertiseInterface/request?a=doctorclinic_android");
    // The file appears only when the server's answer has arrived, so the test waits for it before
    // reading it.
    ASSERT_TRUE(waitFor([&] { return exists(QFAdsControl::kConfigFile); }));
    EXPECT_EQ(stored(QFAdsControl::kConfigFile), houseAds.configuration(server.url()));
    EXPECT_EQ(ads->getRefreshInterval(), 60) << "applies at the next start";

    // Acts as a restart of the app: the new controller finds the stored file.
    QFAdsControl::destroyInstance();
    ads = QFAdsControl::getInstance();
    // From here on the configuration request gets an answer without a root element, so an interval
    // of 10 can come only from the stored file.
    server.setFault("adconfig", servers::FaultMode::Rootless);
    ads->initAdControl(nullptr, false);
    EXPECT_EQ(ads->getRefreshInterval(), 10);
    // The file is compared after the request has ended. Earlier, an unchanged file would prove
    // nothing, because the bad answer might still be on its way.
    ASSERT_TRUE(waitFor([&] { return !ads->isConfigRequesting(); }));
    EXPECT_EQ(stored(QFAdsControl::kConfigFile), houseAds.configuration(server.url()))
        << "a bad answer keeps the good configuration";
}

TEST_F(QFAdsControlTest, BannerPictureIsDownloadedOnceAndFetchedAgainWhenItsFileIsGone) {
    // With the file in place before initialisation, the controller starts from the server's
    // configuration and not from the built-in one.
    engine::FileUtils::getInstance().writeStringToFile(houseAds.configuration(server.url()),
                                                       writable + QFAdsControl::kConfigFile);
    ads->initAdControl([this](bool ok) { refreshed.push_back(ok); }, false);
    tick(1);
    EXPECT_EQ(refreshed, std::vector<bool>{true});
    QFAdsView* view = ads->getBannerView();
    // The flag rises when the picture is on disk. The sprite does not exist yet, because the view
    // draws at the next tick.
    ASSERT_TRUE(waitFor([&] { return view->getNeedRefresh(); }));
    const std::string url = server.url() + "/ads/img/banner-1.png";
    // A stored picture is named after its address: the MD5 hex digest of the whole URL plus the
    // extension. The same address therefore always leads to the same file.
    const std::string file = engine::Md5::hexDigest(url) + ".png";
    EXPECT_EQ(view->getCurAdImg(), file);
    EXPECT_EQ(view->getCurAdUrl(), server.url() + "/click/1");
    // The full-screen ad's picture may be listed too, before or after.
    const std::string index = stored(QFAdsControl::kIndexFile);
    EXPECT_TRUE(index.starts_with("<?xml version=\"1.0\"?>\n<ROOT>\n")) << index;
    EXPECT_NE(
        index.find("    <ad_infos>\n        <img_url>" + url + "</img_url>\n        <img_file>" +
                   file + "</img_file>\n    </ad_infos>\n"),
        std::string::npos)
        << index;
    std::vector<std::string> banners;
    // Banner and full-screen ads are asked for on the same route, so the size tag picks out the
    // banner's requests. Exactly one is expected after one tick.
    for (const servers::ReceivedRequest& request : server.requests("adrequest"))
        if (request.target.find("wh=480_80") != std::string::npos)
            banners.push_back(request.target);
    EXPECT_EQ(banners,
              std::vector<std::string>{"//AdvertiseInterface/request?a=doctorclinic_"
                                       "android&wh=480_80&w=480&h=80&p=android&o=&m=live"});
    tick(1);
    ASSERT_NE(view->getAdSprite(), nullptr);
    EXPECT_EQ(view->getBannerAdSize().width, 480.0f);

    // The same picture again: the cache answers.
    ads->parseQFAdInfo(kQFAdsBanner,
                       "<ad><clickurl>c2</clickurl><imageurl>" + url + "</imageurl></ad>");
    // The link changes at once, as no download has to finish first, and the count below stays at
    // 1.
    EXPECT_EQ(view->getCurAdUrl(), "c2");
    EXPECT_EQ(bannerPictureGets(), 1);

    // Its file removed: fetched again, not trusted for ever.
    std::filesystem::remove(writable + file);
    ads->parseQFAdInfo(kQFAdsBanner,
                       "<ad><clickurl>c3</clickurl><imageurl>" + url + "</imageurl></ad>");
    // Both conditions are needed: the server logs the request before the controller has written
    // the file.
    ASSERT_TRUE(waitFor([&] { return bannerPictureGets() == 2 && exists(file); }));
    const auto& infos = ads->getLocalAdInfos();
    // The second download must reuse the picture's index entry. A second entry would use up one of
    // the places in the limited index.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [&](const QFAdsAdStorageInfo& info) { return info.AdImgUrl == url; }),
              1)
        << "one entry per picture";
}

TEST_F(QFAdsControlTest, SlowPictureKeepsTheLinkOfItsOwnAd) {
    ads->initAdControl(nullptr, false);
    ads->parseQFAdInfo(kQFAdsBanner, "<ad><clickurl>first</clickurl><imageurl>" + server.url() +
                                         "/ads/img/banner-1.png</imageurl></ad>");
    // The next ad answers while the first picture is on its way.
    ads->parseQFAdInfo(kQFAdsBanner, "<ad><clickurl>second</clickurl><imageurl>" + server.url() +
                                         "/ads/img/banner-2.png</imageurl></ad>");
    // Each link belongs to the picture it came with. If the view took the link of the newest
    // answer, a tap on the first picture would open the second ad.
    ASSERT_TRUE(waitFor([&] { return ads->getBannerView()->getNeedRefresh(); }));
    EXPECT_EQ(ads->getBannerView()->getCurAdUrl(), "first");
}

// The index is read from disk, so its names decide which files an eviction deletes. Only names
// that the cache itself would derive from the URL may stay in it.
TEST_F(QFAdsControlTest, IndexNamesNotMadeByTheCacheAreDroppedAndNeverDeleted) {
    engine::FileUtils::getInstance().writeStringToFile("keep", writable + "precious.txt");
    std::string index = "<?xml version=\"1.0\"?><ROOT>";
    // This name leads out of the writable folder. The next one stays inside it, but is not the
    // name derived from its URL.
    index +=
        "<ad_infos><img_url>http://x/a.png</img_url><img_file>../precious.txt</img_file></"
        "ad_infos>";
    index +=
        "<ad_infos><img_url>http://x/b.png</img_url><img_file>precious.txt</img_file></ad_infos>";
    // These 21 entries have proper names, one more than the 20 the index keeps.
    for (int i = 0; i < 21; ++i) {
        const std::string url = "http://x/" + std::to_string(i) + ".png";
        index += "<ad_infos><img_url>" + url + "</img_url><img_file>" +
                 QFRecommendControl::pictureFileName(url) + "</img_file></ad_infos>";
    }
    index += "</ROOT>";
    engine::FileUtils::getInstance().writeStringToFile(index, writable + QFAdsControl::kIndexFile);
    const std::string oldest = QFRecommendControl::pictureFileName("http://x/0.png");
    // Only the oldest entry gets a real file, so that its deletion can be seen.
    engine::FileUtils::getInstance().writeStringToFile("old", writable + oldest);
    ads->initAdControl(nullptr, false);
    // If the two foreign names had been kept, the list would hold 23 entries. The three oldest
    // would be evicted, and precious.txt would be deleted with its entry.
    EXPECT_TRUE(exists("precious.txt"));
    EXPECT_FALSE(exists(oldest)) << "the 21st picture evicts the oldest with its file";
    ASSERT_EQ(ads->getLocalAdInfos().size(), 20u);
    EXPECT_EQ(ads->getLocalAdInfos().front().AdImgUrl, "http://x/1.png");
}

TEST_F(QFAdsControlTest, ServerValuesAreEncodedAndHungRequestsAreNotRepeated) {
    // XML turns &amp; into a plain &, so the size tag becomes 480_80&m=test. Put into the query
    // without encoding, it would add a second m parameter.
    ASSERT_TRUE(ads->parseAdsConfig(
        "<A><AdTypes><AdType Name=\"QFAd\" Server=\"" + server.url() +
        "//AdvertiseInterface/request?a=doctorclinic_android\"><Size WH=\"480_80&amp;m=test\" "
        "Width=\"480\" Height=\"80\"/></AdType></AdTypes><CultureDescriptors><C "
        "CultureName=\"default\"><E AdType=\"QFAd\" Probability=\"100\"/></C>"
        "</CultureDescriptors></A>"));
    server.setFault("adrequest", servers::FaultMode::Hang);
    // The second call comes while the first request is still open and must not send another one.
    // The log is expected to hold a single request at the end.
    ads->refreshAd();
    ads->refreshAd();
    ASSERT_TRUE(server.waitForHeld(1));
    EXPECT_TRUE(ads->isBannerRequesting());
    // Ages the open requests by 20 seconds in steps of one, without real waiting. The held request
    // has to time out within that span.
    for (int i = 0; i < 20; ++i)
        QFNetwork::checkTimeOutList(1.0f);
    EXPECT_FALSE(ads->isBannerRequesting()) << "the time-out ends it";
    server.release();
    const auto requests = server.requests("adrequest");
    ASSERT_EQ(requests.size(), 1u);
    // The & and = of the size tag arrive as %26 and %3D, so they stay part of the wh value.
    EXPECT_NE(requests[0].target.find("&wh=480_80%26m%3Dtest&"), std::string::npos)
        << requests[0].target;
}

TEST_F(QFAdsControlTest, FullScreenAdIsPreparedShownAndPreparedAgain) {
    ads->initAdControl(nullptr, false);
    EXPECT_FALSE(ads->showFullScreenAd(nullptr)) << "nothing ready";
    ads->prepareFullScreenAd();
    // Ready means that the ad answer has come and its picture has been fetched, hence the wait.
    ASSERT_TRUE(waitFor([&] { return ads->getIsFullScreenAdReady(); }));
    // No tick has run, so no banner picture adds to this count.
    EXPECT_EQ(server.count("adimage"), 1);
    ASSERT_TRUE(ads->showFullScreenAd(nullptr));
    EXPECT_NE(scene->getChildByName("house_fullscreen_ad"), nullptr);
    EXPECT_TRUE(ads->isFullScreenRequesting()) << "the next one is asked for at once";
}

TEST_F(QFAdsControlTest, FailedFullScreenPreparationIsRetriedAtTheNextRefresh) {
    server.setFault("adrequest", servers::FaultMode::NotFound);
    ads->initAdControl(nullptr, false);
    ads->prepareFullScreenAd();
    // The failure must have been handled before the fault is lifted. Otherwise the first request
    // itself might succeed and no retry would be tested.
    ASSERT_TRUE(waitFor([&] { return !ads->isFullScreenRequesting(); }));
    server.setFault("adrequest", servers::FaultMode::None);
    tick(1);
    ASSERT_TRUE(waitFor([&] { return ads->getIsFullScreenAdReady(); }));
}

TEST_F(QFAdsControlTest, PicturesWithoutAnImageExtensionAreNotDownloaded) {
    ads->initAdControl(nullptr, false);
    ads->parseQFAdInfo(kQFAdsBanner,
                       "<ad><imageurl>" + server.url() + "/ads/img/a.gif</imageurl></ad>");
    EXPECT_EQ(server.count("adimage"), 0);
    // The address is still recorded, although no download follows from it.
    EXPECT_EQ(ads->getQFAdsServerImgUrl(), server.url() + "/ads/img/a.gif");
}

TEST_F(QFAdsControlTest, PicturesAreStoredByTheirKindWhateverTheServerCallsThem) {
    // The server's other ways of naming pictures: a capital extension with a
    // query is still a PNG to fetch and keep; a GIF is left alone.
    struct Case {
        servers::HouseAdService::PictureNames names;
        bool fetched;
    };
    const Case cases[] = {{servers::HouseAdService::PictureNames::CapitalWithQuery, true},
                          {servers::HouseAdService::PictureNames::Gif, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched ? "PNG?v=2" : "gif");
        servers::HouseAdService::Options options;
        options.pictureNames = c.names;
        // The naming style is an option of the service, so each case gets its own service and
        // server. The fixture's server plays no part here.
        servers::HouseAdService named(options);
        servers::ReferenceServer other;
        other.addRoutes(named.routes());
        ASSERT_TRUE(other.start());
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(other.url());
        // A first start each time: the built-in configuration, which points at this server.
        std::filesystem::remove(writable + QFAdsControl::kConfigFile);
        QFAdsControl::destroyInstance();
        ads = QFAdsControl::getInstance();
        ads->initAdControl(nullptr, false);
        ads->prepareFullScreenAd();
        // For a GIF nothing ever becomes ready, so the end is recognised differently: the ad was
        // asked for once and no request is open any more.
        if (c.fetched)
            ASSERT_TRUE(waitFor([&] { return ads->getIsFullScreenAdReady(); }));
        else
            ASSERT_TRUE(waitFor(
                [&] { return other.count("adrequest") == 1 && !ads->isFullScreenRequesting(); }));
        EXPECT_EQ(ads->getIsFullScreenAdReady(), c.fetched);
        EXPECT_EQ(other.count("adimage"), c.fetched ? 1 : 0);
        if (c.fetched) {
            const auto images = other.requests("adimage");
            ASSERT_EQ(images.size(), 1u);
            // The picture is requested under the server's own spelling, query included. Only the
            // stored name is changed to a plain lower-case .png.
            EXPECT_NE(images[0].target.find(".PNG?v=2"), std::string::npos) << images[0].target;
            // New entries go to the end of the index, so the last one is the picture just fetched.
            const std::string file = ads->getLocalAdInfos().back().LocalFileName;
            EXPECT_TRUE(file.ends_with(".png")) << file;
            EXPECT_TRUE(exists(file)) << file;
        }
        other.stop();
    }
}

}  // namespace
