#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "data/PublicData.h"
#include "data/QFGameDatas.h"
#include "data/QFUserDefault.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/bridge/HostBridge.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "platform/QFAdsControl.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFDownloader.h"
#include "platform/QFNetwork.h"
#include "platform/QFPlatforms.h"
#include "platform/QFRecommendControl.h"
#include "platform/QFSound.h"
#include "platform/SocialShareBase.h"
#include "platform/Upgrade.h"
#include "services/TempDir.h"
#include "support/SceneFixture.h"

namespace platform_test {

// What a platform callback was told.
struct Reply {
    int code;
    std::string text;
    bool operator==(const Reply&) const = default;
};

inline void PrintTo(const Reply& reply, std::ostream* out) {
    *out << "(" << reply.code << ", \"" << reply.text << "\")";
}

inline std::string fixtures() {
    return std::string(DOCTOR_FIXTURES) + "/platform";
}

// A running scene, a fresh writable folder, the platform fixtures as the
// resources, the log captured, and every platform singleton, request in
// flight and host method dropped afterwards.
class PlatformTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_FALSE(temp.path().empty());
        writable = temp.path().string() + "/";
        engine::FileUtils::getInstance().setWritablePath(writable);
        engine::FileUtils::getInstance().setResourceRoot(fixtures());
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
        engine::Log::setConsole(false);
    }

    void TearDown() override {
        QFNetwork::cancelRequestByTag(QFNetwork::kTagGet);
        QFNetwork::cancelRequestByTag(QFNetwork::kTagPost);
        QFDownloader::cancelAllDownloader();
        engine::HttpClient::destroyInstance();
        Upgrade::destroyInstance();
        SocialShareBase::destroyInstance();
        QFAdsControl::destroyInstance();
        QFRecommendControl::destroyInstance();
        QFBaseManagement::destroyInstance();
        QFPlatforms::destroyInstance();
        QFSound::destroyInstance();
        QFGameDatas::destroyInstance();
        QFUserDefault::destroyInstance();
        PublicData::destroyInstance();
        engine::HostBridge::getInstance().removeAllMethods();
        SceneFixture::TearDown();
        engine::Log::setSink(nullptr);
        engine::Log::setConsole(true);
        engine::FileUtils::getInstance().setWritablePath("");
        engine::FileUtils::getInstance().setResourceRoot("");
    }

    // Runs frames that advance no game time until `done()` holds; false after
    // `seconds` of real time. Answers arrive in real time; game time (and a
    // manual clock) stays put unless the test moves it.
    template <typename Done>
    bool waitFor(Done done, double seconds = 20.0) {
        const double deadline = engine::Clock::monotonic() + seconds;
        while (!done()) {
            if (engine::Clock::monotonic() > deadline) return false;
            director->drawFrame(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }

    // A callback that writes down what it gets; it holds `token`, so the
    // token's count tells whether the request or downloader holding it still
    // exists.
    QFNetworkCallback recorder(std::vector<Reply>* replies) {
        return [replies, token = token](int code, const char* text) {
            replies->push_back({code, text});
        };
    }
    bool callbacksReleased() const { return token.use_count() == 1; }

    services_tests::TempDir temp;
    std::string writable;
    std::vector<std::string> logLines;
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

}  // namespace platform_test
