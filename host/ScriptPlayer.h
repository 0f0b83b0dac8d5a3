#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "host/InputScript.h"

union SDL_Event;

namespace engine {
class Application;
}

// Plays an input script on a running application, one step before each
// frame. Touches and keys become the SDL events a window delivers (design
// point -> frame pixel -> window point), pushed onto SDL's queue, so they take
// the same road as a player's: through the host's input handling, where host
// overlays take presses and the back key first. A step that cannot be done
// (no such node shown, a wait that runs out, a picture that cannot be
// written) logs "input: line N: ..." and ends the run with status 3.
class ScriptPlayer {
public:
    static constexpr int kFailed = 3;

    struct Config {
        std::string shotsFolder;  // where shot and dump write; may be empty
        bool endsTheRun = true;   // the script's end ends the run
    };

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
    void pushTouch(unsigned type, const engine::Vec2& designPoint);
    void pushKey(unsigned type);
    void pushEvent(unsigned type);
    void push(SDL_Event& event);
    bool condition(const Command& wait) const;

    engine::Application& _app;
    InputScript _script;
    Config _config;
    std::size_t _next = 0;
    double _lastFinished = 0.0;  // game time the previous command finished
    bool _failed = false;
    bool _pushed = false;  // events went out in this frame
    int _pendingShots = 0;

    // The command spanning frames, if any.
    const Command* _active = nullptr;
    double _activeSince = 0.0;
    int _step = 0;
    engine::Vec2 _from;
    engine::Vec2 _to;
};
