#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}
class QFNetDatasHelper;
class RacingNetworkHelp;
class SdlEventPoster;
class ShareStandIn;

// Host-side scripted use of the game-data, racing and sharing clients, which no
// screen calls: after launch it runs one named sequence of calls on the
// game's main loop against the configured servers, logs one line per result
// ("demo: SubmitScore → 0") and ends the run after the last step or the first
// unexpected result.
class ServiceDemo {
public:
    static constexpr int kRunning = -1;
    static constexpr int kFailed = 1;

    // "leaderboard", "racing", "share" or "share:menu".
    static bool isKnown(const std::string& name);
    static const char* names() { return "leaderboard, racing, share, share:menu"; }

    // `sharing` is the desktop's share package: "share:menu" presses its
    // menu's Cancel through the input.
    ServiceDemo(const std::string& name, ShareStandIn& sharing);
    ~ServiceDemo();
    ServiceDemo(const ServiceDemo&) = delete;
    ServiceDemo& operator=(const ServiceDemo&) = delete;

    // Starts the steps on the first frame and ends the run after the last.
    void attach(engine::Application& app);
    // 0 when every step got its expected result, kFailed after one did not,
    // kRunning before the end.
    int status() const { return _status; }

private:
    // A step reports its code, a detail for the log line and whether what it
    // heard back was what the demo expects beyond the code.
    using Done = std::function<void(int code, const std::string& detail, bool ok)>;
    struct Step {
        std::string label;
        std::function<void(Done)> run;
    };

    void buildLeaderboard();
    void buildRacing();
    void buildShare();
    // The share menu shown, then its Cancel tapped as a player taps it.
    void buildShareMenu();
    void runStep(std::size_t index);

    std::vector<Step> _steps;
    int _status = kRunning;
    bool _started = false;
    std::unique_ptr<QFNetDatasHelper> _gameData;
    std::unique_ptr<RacingNetworkHelp> _racerA;
    std::unique_ptr<RacingNetworkHelp> _racerB;
    // Values handed from one step to the next.
    int _gameId = 0;
    int _sampleId = 0;
    std::string _createrFile;
    std::string _challengerFile;
    std::shared_ptr<char> _alive = std::make_shared<char>();
    ShareStandIn& _sharing;
    // Run before each frame while the demo runs (presses, for the menu).
    std::function<void(engine::Application&)> _everyFrame;
    std::unique_ptr<SdlEventPoster> _poster;
};
