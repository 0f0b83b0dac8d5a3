/*
 * Tests a launch from the host's call to the splash on screen, including restarts, the picture on
 * a tablet and the pause in the background. Each test launches through one AppDelegate on a chosen
 * frame size and then inspects the director, the scene manager and the saved record. A restart is
 * imitated by saving the record, dropping the singletons and launching again. The language
 * override and the clock are shared state that the tests set on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "app/QFSplashScene.h"
#include "data/QFGameDatas.h"
#include "engine/base/Clock.h"
#include "engine/device/Device.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFPlatforms.h"
#include "platform/Upgrade.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;

class LaunchTest : public AppTest {
protected:
    // The override would otherwise carry over into the next test. The singletons a launch brings
    // in are dropped before the base class takes down the rest.
    void TearDown() override {
        engine::Device::setLanguageOverride(std::nullopt);
        Upgrade::destroyInstance();
        QFPlatforms::destroyInstance();
        QFBaseManagement::destroyInstance();
        AppTest::TearDown();
    }

    // The host starts the engine on a device of that frame and launches.
    void launch(engine::Size frame) {
        // Comes first because the launch derives the design size from the frame: 1080 x 1920 leads
        // to 640 x 1136.
        director->setFrameSize(frame);
        ASSERT_TRUE(game.applicationDidFinishLaunching());
    }

    // The app is closed (after a screen flushed the record) and started again.
    void relaunch(engine::Size frame) {
        // The record must be saved before the singletons go, or the next launch would not find the
        // count and first launch time it continues from.
        QFGameDatas::getInstance()->FlushGameData();
        director->purge();
        LayerManager::destroyInstance();
        Upgrade::destroyInstance();
        QFPlatforms::destroyInstance();
        QFBaseManagement::destroyInstance();
        resetSingletons();
        // Set again after the reset and before the launch, which reads its content from there.
        engine::FileUtils::getInstance().setResourceRoot(fixture("content"));
        launch(frame);
    }

    // Serves every launch of a test; a relaunch renews the singletons, not this object.
    AppDelegate game;
};

TEST_F(LaunchTest, TheGameStartsInItsOneSceneWithTheSplashOnTheDesignArea) {
    // Fixed so that the expected language 0 does not depend on the machine running the test.
    engine::Device::setLanguageOverride(engine::Device::Language::English);
    // Statistics on and 30 frames a second are the opposite of what the launch must leave behind,
    // so the checks below cannot pass by default.
    director->setDisplayStats(true);
    director->setAnimationInterval(1.0 / 30.0);
    launch({1080.0f, 1920.0f});

    EXPECT_FLOAT_EQ(director->getDesignResolutionSize().width, 640.0f);
    EXPECT_FLOAT_EQ(director->getDesignResolutionSize().height, 1136.0f);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    // The four content folders come after the resource root, in this order.
    const std::string root = engine::FileUtils::getInstance().getResourceRoot();
    std::vector<std::string> paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_GE(paths.size(), 4u);
    // Keeps the last four paths, whatever stands before them. The size check above is needed
    // because end() - 4 must not fall before begin().
    paths.erase(paths.begin(), paths.end() - 4);
    EXPECT_THAT(paths, ElementsAre(root + "ImgRes/", root + "VuredUdo/", root + "Sound/",
                                   root + "Config/"));

    // One scene, whose only child is the root layer, showing the splash.
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    SceneManager* manager = SceneManager::getInstance();
    EXPECT_THAT(scene->getChildren(), ElementsAre(manager));
    auto* splash = dynamic_cast<QFSplashScene*>(manager->getCurrentScreen());
    ASSERT_NE(splash, nullptr);
    EXPECT_THAT(manager->getChildren(), ElementsAre(splash));
    // The list holds the splash alone; the root layer is not counted among the layers.
    EXPECT_THAT(listed(), ElementsAre(splash));
    EXPECT_FLOAT_EQ(splash->getContentSize().height, 1136.0f);

    QFGameDatas* record = QFGameDatas::getInstance();
    EXPECT_EQ(record->getCurLanguage(), 0);
    EXPECT_EQ(record->getLaunchCount(), 1);
    // Read from engine::Clock, the clock that the next test moves forward.
    EXPECT_EQ(record->getFirstLaunchTime(), static_cast<std::int32_t>(engine::Clock::nowSeconds()));

    // The catalogue was read on the way.
    EXPECT_FALSE(QFGameShared::getInstance()->getRoleInfos().empty());
}

TEST_F(LaunchTest, LaterLaunchesCountButKeepTheFirstLaunchTimeAndTakeTheDeviceLanguage) {
    engine::Device::setLanguageOverride(engine::Device::Language::English);
    launch({768.0f, 1024.0f});
    EXPECT_FLOAT_EQ(director->getDesignResolutionSize().height, 960.0f);
    const std::int32_t first = QFGameDatas::getInstance()->getFirstLaunchTime();
    EXPECT_EQ(QFGameDatas::getInstance()->getCurLanguage(), 0);

    // An hour passes, so a first launch time wrongly taken anew would differ from `first` by 3600.
    engine::Clock::advance(3600.0);
    engine::Device::setLanguageOverride(engine::Device::Language::Chinese);
    relaunch({800.0f, 1280.0f});
    // 1280 / 800 is 1.6, and 640 * 1.6 gives 1024.
    EXPECT_FLOAT_EQ(director->getDesignResolutionSize().height, 1024.0f);
    QFGameDatas* record = QFGameDatas::getInstance();
    EXPECT_EQ(record->getLaunchCount(), 2);
    EXPECT_EQ(record->getFirstLaunchTime(), first);
    EXPECT_EQ(record->getCurLanguage(),
              1);  // the stored 0 gives way to the device

    engine::Device::setLanguageOverride(engine::Device::Language::English);
    // A third start shows that the count and the language were carried through two saves, and that
    // the language can change back.
    relaunch({720.0f, 1280.0f});
    EXPECT_EQ(QFGameDatas::getInstance()->getCurLanguage(), 0);
    EXPECT_EQ(QFGameDatas::getInstance()->getLaunchCount(), 3);
}

TEST_F(LaunchTest, ATabletShowsTheWholeSplashScaledUniformlyBetweenBars) {
    // At 1024 / 960 the 640 units cover about 682.7 of the 768 pixels, which leaves a bar of about
    // 42.7 on each side. The samples at x = 20 and x = 748 therefore lie inside the bars.
    launch({768.0f, 1024.0f});  // 640 x 960 design units, 1024 / 960 pixels each
    const testing_support::FrameImage frame = driver.renderFrame();
    ASSERT_EQ(frame.getWidth(), 768);
    ASSERT_EQ(frame.getHeight(), 1024);
    const engine::Color4B black{0, 0, 0, 255};
    const engine::Color4B white{255, 255, 255, 255};
    const engine::Color4B logo{40, 160, 220, 255};
    EXPECT_TRUE(testing_support::nearColour(frame.pixel(20, 512), black, 0));   // left bar
    EXPECT_TRUE(testing_support::nearColour(frame.pixel(748, 512), black, 0));  // right bar
    EXPECT_TRUE(testing_support::nearColour(frame.pixel(384, 4), white, 0));    // no bar on top
    // The 320-unit logo in the middle keeps its width in design units.
    EXPECT_TRUE(testing_support::nearColour(frame.at({165.0f, 480.0f}), logo, 0));
    // The centred logo spans 160 to 480, so 165 and 475 lie 5 units inside its edges, and 155 and
    // 485 lie 5 units outside.
    EXPECT_TRUE(testing_support::nearColour(frame.at({475.0f, 480.0f}), logo, 0));
    EXPECT_TRUE(testing_support::nearColour(frame.at({155.0f, 480.0f}), white, 0));
    EXPECT_TRUE(testing_support::nearColour(frame.at({485.0f, 480.0f}), white, 0));
}

TEST_F(LaunchTest, TheGameLoopPausesInTheBackgroundAndResumesInTheForeground) {
    launch({720.0f, 1280.0f});
    SceneManager* manager = SceneManager::getInstance();
    // One second of the splash's time is used up before the pause.
    driver.stepSeconds(1.0);

    game.applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    driver.stepSeconds(5.0);  // the splash's timer does not run meanwhile
    // Had the timer run on, six seconds would have passed and the splash would be gone.
    EXPECT_NE(manager->getCurrentScreen(), nullptr);

    game.applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    // Together with the first second this makes 3.1 seconds of running time, enough for the splash
    // to hand over.
    driver.stepSeconds(2.1);
    // Handed over: these fixtures have no title layout, so no title is built.
    EXPECT_EQ(manager->getCurrentScreen(), nullptr);
    // The message shows that the splash did ask for the next screen, so the null above is not just
    // a splash that vanished.
    EXPECT_TRUE(logged("SceneManager: screen 1 could not be built"));
}

}  // namespace
}  // namespace app_test
