#pragma once

#include <memory>
#include <string>

#include "bots/MiniGamePlayer.h"
#include "engine/math/Vec2.h"
#include "host/HostHands.h"
#include "host/InputScript.h"
#include "host/SdlEventPoster.h"

class HostOverlay;

namespace engine {
class Application;
}

// Plays an input script on a running application, one step before each
// frame. Touches and keys become the SDL events a window delivers (design
// point -> frame pixel -> window point), pushed onto SDL's queue, so they take
// the same road as a player's: through the host's input handling, where host
// overlays take presses and the back key first. A step that cannot be done
// (no such node shown, a wait that runs out, a picture that cannot be
// written, a mini-game that does not end) logs "input: line N: ..." and ends
// the run with status 3.
class ScriptPlayer {
public:
    static constexpr int kFailed = 3;

    struct Config {
        std::string shotsFolder;  // where shot and dump write; may be empty
        bool endsTheRun = true;   // the script's end ends the run
        // The host's overlay: a mini-game's bot waits while an interstitial
        // or another modal panel of it shows. May be null.
        const HostOverlay* overlay = nullptr;
    };
    // How long `autoplay minigame` may take: a slot machine's spin, a whole
    // game, its game-over screen and an interstitial.
    static constexpr double kMiniGameSeconds = 120.0;

    ScriptPlayer(engine::Application& app, InputScript script, Config config);

    // Installs itself as the application's frame hook. Also makes the folder
    // shots and dumps go to (false and logged when there is none or it
    // cannot be made).
    bool attach();
    // The frame hook: runs what is due at `gameSeconds`; false ends the run.
    bool beforeFrame(double gameSeconds);
    // Whether pictures asked for are still to be written.
    bool hasPendingShots() const { return _pendingShots > 0; }
    // The exit status once the run is over: 0, or kFailed.
    int status() const { return _failed ? kFailed : 0; }

private:
    using Command = InputScript::Command;

    // Starts the command; false when it failed.
    bool start(const Command& command, double now);
    // One frame of a command that spans frames; true when it is finished.
    bool stepActive(double now);
    bool fail(int line, const std::string& message);
    bool condition(const Command& wait) const;
    // One frame of `autoplay minigame`; true when the mini-games closed.
    bool stepMiniGame(const Command& c, double now);

    engine::Application& _app;
    InputScript _script;
    Config _config;
    std::size_t _next = 0;
    double _lastFinished = 0.0;  // game time the previous command finished
    bool _failed = false;
    int _pendingShots = 0;
    SdlEventPoster _poster;
    HostHands _hands{_poster};

    // The command spanning frames, if any.
    const Command* _active = nullptr;
    double _activeSince = 0.0;
    int _step = 0;
    engine::Vec2 _from;
    engine::Vec2 _to;
    double _lastFrame = 0.0;  // game time of the previous frame
    float _frameSeconds = 0.0f;
    std::unique_ptr<bots::MiniGamePlayer> _miniGames;
};
