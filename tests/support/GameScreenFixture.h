#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LayerManager.h"
#include "app/SceneManager.h"
#include "data/DataTestSupport.h"
#include "data/QFGameUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/bridge/HostBridge.h"
#include "engine/device/OpenUrl.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/BaseLayer.h"
#include "host/DesktopHost.h"
#include "platform/GemReward.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "platform/RewardVideoBase.h"
#include "support/TestDriver.h"

namespace testing_support {

// A stand-in for the screen that hosts a dialog (the operation screen under
// the result, the hall under the video button): listed like any screen, it
// writes down the back keys it gets.
class HostScreen : public BaseLayer {
public:
    static HostScreen* create() { return createLayer<HostScreen>(nullptr); }
    void backKeyPressed() override { ++backKeys; }
    int backKeys = 0;

private:
    HostScreen() = default;
    friend class BaseLayer;
};

// The game as a player meets it, on the compiled content pack: the one scene
// with the root layer at 640 x 960, a host screen on it, the desktop host
// (gallery, ads, analytics, videos that are ready 0.5 s after the start and
// play 1 s, store pages) on the bridge, a fresh writable folder, the stepped
// clock and the seeded random generator. Skipped when the pack is not built.
class GameScreenFixture : public data_test::DataTest {
protected:
    static std::string pack() { return std::string(DOCTOR_BIN_DIR) + "/../content"; }

    void SetUp() override {
        DataTest::SetUp();
        if (!std::filesystem::exists(pack() + "/ImgRes/UIFile/UIResult.csb"))
            GTEST_SKIP() << "the content pack is not built in " << pack();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(pack());
        for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
            files.addSearchPath(path);
        engine::Log::setConsole(false);
        captureLog();
        director = engine::Director::getInstance();
        director->setFrameSize({640.0f, 960.0f});
        director->setDesignResolutionSize({640.0f, 960.0f});
        QFGameUtils::initRandomSeed();
        engine::AudioEngine::getInstance().clearEvents();
        engine::OpenUrl::clearOpenedUrls();

        gallery = writable + "gallery/";
        HostSettings settings;
        settings.videoReadyAfterSeconds = 0.5;
        settings.videoPlaySeconds = 1.0;
        settings.interstitialSeconds = 1.0;
        host = std::make_unique<DesktopHost>(
            engine::HostBridge::getInstance(),
            DesktopHost::Config{writable, gallery, settings, "com.quillfen.doctor", "1.0.0"});
        root = SceneManager::getInstance();
        director->runWithScene(root->scene());
        screen = HostScreen::create();
        root->addChild(screen);
        driver.stepFrames(1);
    }

    void TearDown() override {
        if (!director) {  // skipped before anything was set up
            DataTest::TearDown();
            return;
        }
        director->purge();
        LayerManager::destroyInstance();
        RewardVideoBase::destroyInstance();
        host.reset();
        GemReward::setPresenter(nullptr);
        QFBaseManagement::destroyInstance();
        QFPlatforms::destroyInstance();
        QFSound::destroyInstance();
        engine::HostBridge::getInstance().removeAllMethods();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::AutoreleasePool::getInstance().clear();
        engine::Log::setConsole(true);
        DataTest::TearDown();
    }

    bool loggedContaining(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int countLogged(const std::string& line) const {
        int count = 0;
        for (const std::string& l : logLines)
            count += l == line;
        return count;
    }
    // How many times `event` went to the analytics service.
    int trackedCount(const std::string& event) const {
        std::ifstream in(writable + HostAnalytics::kFileName);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find("\"event\":\"" + event + "\"") != std::string::npos;
        return count;
    }
    // How many times the named sound effect was played.
    static int played(const std::string& effect) {
        int count = 0;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents())
            count += event.path.find(effect) != std::string::npos;
        return count;
    }
    int gems() const { return QFGameDatas::getInstance()->getGems().getNum(); }
    // The gems as the saved progress file holds them after a fresh start.
    int savedGems() {
        QFGameDatas::destroyInstance();
        return QFGameDatas::getInstance()->getGems().getNum();
    }

    engine::Director* director = nullptr;
    SceneManager* root = nullptr;
    HostScreen* screen = nullptr;
    std::string gallery;
    std::unique_ptr<DesktopHost> host;
    TestDriver driver;
};

}  // namespace testing_support
