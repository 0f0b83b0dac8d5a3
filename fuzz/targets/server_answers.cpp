// Feeds arbitrary bytes to the game as the answer of one of the servers it
// talks to, through a loopback HTTP server that gives every request that
// answer. The first byte picks the server, the second the HTTP status, the
// rest is the body. Another server is one more function in `kServers`.
#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/AssetsManager.h"
#include "engine/assets/AssetsManagerDelegate.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "fuzz/support/LoopbackServer.h"

namespace fuzz {
namespace {

constexpr int kStatuses[] = {200, 200, 200, 204, 206, 301, 404, 500};

// Runs the main thread's side until `done`, or fails after half a minute.
template <typename Done>
void pumpUntil(Done done, const char* what) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) fail(std::string(what) + " never ends");
        engine::Director::getInstance()->getScheduler()->runPostedFunctions();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

class UpdateOutcome : public engine::AssetsManagerDelegate {
public:
    void onError(int code) override { error = code; }
    void onProgress(int) override {}
    void onSuccess() override { succeeded = true; }

    int error = -1;
    bool succeeded = false;
};

// The hot update's version file (one line of text); the package is the same
// answer, so a new version goes on to download and unpack it.
void askUpdateVersion(const std::string& server, const FuzzFolder& folder) {
    engine::UserSettings::getInstance().setStringForKey(engine::AssetsManager::kVersionKey,
                                                        "1.0.0");
    UpdateOutcome outcome;
    auto* manager = new engine::AssetsManager(server + "/package.zip", server + "/version",
                                              folder.withSlash() + "download");
    manager->setDelegate(&outcome);
    manager->setConnectionTimeout(5.0);
    manager->setStallTimeout(5.0);
    manager->upgrade();
    pumpUntil([&] { return !manager->isUpdating(); }, "the update");
    if (outcome.succeeded == (outcome.error >= 0)) fail("the update ended without one outcome");
    manager->release();
}

// Each asks the game's client of one server to fetch and take its answer.
using AskServer = void (*)(const std::string& server, const FuzzFolder& folder);
constexpr AskServer kServers[] = {
    askUpdateVersion,
};

}  // namespace

int fuzzServerAnswers(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static LoopbackServer server;
    static const FuzzFolder folder("server");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setWritablePath(folder.path().string());
    folder.clear();
    server.setAnswer(kStatuses[data[1] % std::size(kStatuses)],
                     std::string(asText(data + 2, size - 2)));
    kServers[data[0] % std::size(kServers)](server.baseUrl(), folder);
    return 0;
}

}  // namespace fuzz
