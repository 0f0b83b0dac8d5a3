#include "app/AppDelegate.h"

#include <cstdint>

#include "app/DesignResolution.h"
#include "app/SceneManager.h"
#include "data/QFCatalogue.h"
#include "data/QFGameDatas.h"
#include "data/QFGameUtils.h"
#include "engine/base/Clock.h"
#include "engine/device/Device.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/QFPlatforms.h"
#include "platform/Upgrade.h"
#include "screens/UIReward.h"

engine::ContextAttributes AppDelegate::contextAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();

    // The design area is 640 wide and as high as the device's aspect allows;
    // the director shows it whole (show-all).
    const engine::Size frame = director->getFrameSize();
    director->setDesignResolutionSize(designResolutionFor(frame.width, frame.height));

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    // Content is found by relative name along these folders, in this order.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
        files.addSearchPath(path);

    QFGameUtils::initRandomSeed();
    // Puts the update folder in front of the search paths before anything
    // below reads content.
    Upgrade::getInstance()->init();
    QFCatalogue::getRoleItemInfoDatas();
    QFCatalogue::getPropBaseData();
    QFPlatforms::getInstance()->initPlatformEnvs();
    // The platform's free-gem screens pay through the game's reward pop-up.
    UIReward::installAsGemReward();

    // Launch bookkeeping, in memory only: the device language always wins.
    QFGameDatas* record = QFGameDatas::getInstance();
    record->setCurLanguage(engine::Device::getLanguage() == engine::Device::Language::Chinese ? 1
                                                                                              : 0);
    record->setLaunchCount(record->getLaunchCount() + 1);
    if (record->getLaunchCount() <= 1)
        record->setFirstLaunchTime(static_cast<std::int32_t>(engine::Clock::nowSeconds()));

    SceneManager* manager = SceneManager::getInstance();
    engine::Scene* scene = manager->scene();
    manager->execute(ExecuteSplash, nullptr);
    // A full-screen house ad holds the back key while it shows.
    QFPlatforms::getInstance()->setBackKeyListener(manager->getKeyboard());
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    QFPlatforms::getInstance()->onAppPaused();
}

void AppDelegate::applicationWillEnterForeground() {
    QFPlatforms::getInstance()->onAppResume();
}
