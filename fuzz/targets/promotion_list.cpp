// The cross-promotion's two readers of outside bytes. The first byte picks
// one, the rest is the input:
//   even  the studio's answer to the list request, and to every picture
//         download the list then starts (a loopback server gives every
//         request these bytes; pictures reach it as the HTTP proxy)
//   odd   the stored index "QFRecomInfos.xml" read at an offline start
// Either way the index is then written and read back, and it must keep every
// app; a file of the game's own beside the pictures must survive the pruning.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "fuzz/support/LoopbackServer.h"
#include "platform/QFDownloader.h"
#include "platform/QFRecommendControl.h"

namespace fuzz {
namespace {

constexpr char kOwnId[] = "com.quillfen.doctor";
// Not a picture name of the controller's: no index entry may delete it.
constexpr char kKeptFile[] = "gdt.xml";

// The picture URLs of a fuzzed list name any host; while this target runs,
// curl sends every one of them to the loopback server instead. The settings
// the process had come back afterwards, for the other targets.
class ProxyToLoopback {
public:
    explicit ProxyToLoopback(const std::string& proxy) {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (const char* value = std::getenv(kNames[i])) _saved[i] = value;
            setenv(kNames[i], i >= kNoProxy ? "" : proxy.c_str(), 1);
        }
    }
    ~ProxyToLoopback() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (_saved[i])
                setenv(kNames[i], _saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    ProxyToLoopback(const ProxyToLoopback&) = delete;
    ProxyToLoopback& operator=(const ProxyToLoopback&) = delete;

private:
    static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "no_proxy",
                                             "NO_PROXY"};
    // The names from this one on are emptied: no host is let past the proxy.
    static constexpr std::size_t kNoProxy = 3;
    std::optional<std::string> _saved[std::size(kNames)];
};

// Runs the main thread's side until the list and every download are done,
// or fails after half a minute.
void pumpUntilIdle(const QFRecommendControl& control) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (control.isRequesting() || control.isDownloading()) {
        if (std::chrono::steady_clock::now() > limit) fail("the promotion list never settles");
        engine::Director::getInstance()->getScheduler()->runPostedFunctions();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

std::size_t storedAppsAfterRestart() {
    QFRecommendControl::destroyInstance();  // writes the index
    QFRecommendControl* control = QFRecommendControl::getInstance();
    control->setServerHost("");
    control->loadLocalRecomInfos();
    return control->getRecomInfos().size();
}

}  // namespace

int fuzzPromotionList(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static LoopbackServer server;
    static const FuzzFolder folder("promotion");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setWritablePath(folder.path().string());
    QFRecommendControl::destroyInstance();
    folder.clear();
    folder.write(kKeptFile, "<kept/>");
    const std::string_view bytes = asText(data + 1, size - 1);
    const bool fromServer = data[0] % 2 == 0;
    if (!fromServer) folder.write(QFRecommendControl::kIndexFile, bytes);

    QFRecommendControl* control = QFRecommendControl::getInstance();
    {
        const ProxyToLoopback proxy(server.baseUrl());
        server.setAnswer(200, std::string(bytes));
        control->setServerHost(fromServer ? server.baseUrl() : "");
        control->initRecommendInfos(kOwnId);
        pumpUntilIdle(*control);
    }
    // A restart reads every app back, unless the pruning forgot it.
    control->checkRecomLocalStorageFiles();
    const std::size_t apps = control->getRecomInfos().size();
    if (!fromServer && apps > QFRecommendControl::kMaxStoredApps)
        fail("the pruning kept more stored apps than allowed");
    if (storedAppsAfterRestart() != apps) fail("the index lost apps over a restart");
    if (!engine::FileUtils::getInstance().isFileExist(folder.withSlash() + kKeptFile))
        fail("the promotion deleted a file of the game's");

    QFRecommendControl::destroyInstance();
    QFDownloader::cancelAllDownloader();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

}  // namespace fuzz
