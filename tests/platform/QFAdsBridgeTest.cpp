#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/PlatformTestSupport.h"
#include "platform/QFAdsControl.h"
#include "platform/QFAdsView.h"
#include "platform/QFServiceEndpoints.h"
#include "servers/HouseAdService.h"
#include "servers/ReferenceServer.h"

namespace {

// The banner and interstitial routing of the platform switchboard with the
// house ads on and off, against the reference server.
class QFAdsBridgeTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fixed seed makes random draws from the drand48 family repeat from run to run.
        srand48(11);
        server.addRoutes(houseAds.routes());
        ASSERT_TRUE(server.start());
        // Set once the server is up, so that requests go to the address it actually serves.
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(server.url());
        for (const char* name : {"showAdView", "showInterAdView"})
            engine::HostBridge::getInstance().registerMethod(
                name, name == std::string("showAdView") ? "(I)V" : "()V",
                [this, name](const std::vector<engine::HostValue>& args) {
                    // The banner method carries its argument into the record, as in "showAdView
                    // 1", while the interstitial method has none and is recorded by name alone.
                    calls.push_back(
                        std::string(name) +
                        (args.empty() ? "" : " " + std::to_string(std::get<int>(args[0]))));
                    return engine::HostValue{};
                });
    }
    void TearDown() override {
        QFPlatforms::setHouseAdsOverride(false);
        // The ads control goes before the server it talks to. The override and the endpoints are
        // global, so they are restored for whatever test runs next.
        QFAdsControl::destroyInstance();
        server.stop();
        QFServiceEndpoints::current() = QFServiceEndpoints::fromSettings();
        PlatformTest::TearDown();
    }
    int adRoutesContacted() const {
        return server.count("adconfig") + server.count("adrequest") + server.count("adimage");
    }

    servers::HouseAdService houseAds{{}};
    servers::ReferenceServer server;
    std::vector<std::string> calls;
};

TEST_F(QFAdsBridgeTest, WithHouseAdsOffNoAdServerIsContactedInAWholeRun) {
    QFPlatforms* platforms = QFPlatforms::getInstance();
    platforms->initPlatformEnvs();
    ASSERT_FALSE(platforms->getHouseAdsEnabled());
    platforms->setAdView(true, scene);
    for (int i = 0; i < 10; ++i)
        platforms->showInterAD();
    // 130 seconds of game time give timed refreshes ample chance to fire.
    stepFrames(130 * 60);
    // The condition never holds, so this spends the full 0.3 s of real time, in which a stray
    // request could still reach the server and be counted.
    waitFor([] { return false; }, 0.3);
    EXPECT_EQ(adRoutesContacted(), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showInterAdView"), 10);
}

TEST_F(QFAdsBridgeTest, HousePickSwapsTheBannersAndPositionCodesPickModes) {
    // The server's configuration, stored by an earlier run: every pick is a house ad.
    engine::FileUtils::getInstance().writeStringToFile(houseAds.configuration(server.url()),
                                                       writable + QFAdsControl::kConfigFile);
    QFBaseManagement::getInstance()->setAdSettingKey("doctorclinic_android");
    QFPlatforms::setHouseAdsOverride(true);
    QFPlatforms* platforms = QFPlatforms::getInstance();
    platforms->initPlatformEnvs();
    ASSERT_TRUE(platforms->getHouseAdsEnabled());
    platforms->setAdView(true, scene);
    EXPECT_EQ(calls.back(), "showAdView 1") << "the platform banner until a house pick";
    stepFrames(61);  // the first tick refreshes
    EXPECT_EQ(platforms->getCurAdType(), QFPlatforms::kAdTypeHouse);
    // Choosing a house ad sends 0 to the host, which takes its banner away so that the two aren't
    // shown together.
    EXPECT_EQ(calls.back(), "showAdView 0");
    QFAdsControl* ads = QFAdsControl::getInstance();
    EXPECT_TRUE(ads->isBannerViewVisible());
    EXPECT_EQ(ads->getBannerView()->getParent(), scene);
    // The picture comes from the server in real time, so this waits without advancing game time;
    // the frames after it let the view turn the picture into a sprite.
    ASSERT_TRUE(waitFor([&] { return ads->getBannerView()->getNeedRefresh(); }));
    stepFrames(60);
    EXPECT_NE(ads->getBannerView()->getAdSprite(), nullptr);

    // Codes are mapped rather than passed through: 2 gives mode 5, and 7 ends up in the same mode
    // as 0.
    for (const auto& [code, mode] :
         std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {2, 5}, {7, 2}}) {
        platforms->setAdPos(code);
        EXPECT_EQ(ads->getBannerViewPosMode(), mode) << "code " << code;
    }

    // Reporting false hands the place back: the host banner is asked for again and the house
    // banner is hidden.
    platforms->onQFAdsBannerAdRefreshed(false);
    EXPECT_EQ(calls.back(), "showAdView 1");
    EXPECT_FALSE(ads->isBannerViewVisible());
}

TEST_F(QFAdsBridgeTest, InterstitialFallsBackToThePlatformWhenNoHouseAdIsReady) {
    // With ad requests answered as not found, no house interstitial can become ready, so all ten
    // calls have to reach the host method.
    server.setFault("adrequest", servers::FaultMode::NotFound);
    QFPlatforms::setHouseAdsOverride(true);
    QFPlatforms* platforms = QFPlatforms::getInstance();
    platforms->initPlatformEnvs();
    for (int i = 0; i < 10; ++i)
        platforms->showInterAD();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showInterAdView"), 10);
}

}  // namespace
