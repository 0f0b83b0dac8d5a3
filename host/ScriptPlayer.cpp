/*
 * Runs the script's commands in order from the application's frame hook. beforeFrame works through
 * all commands that are due; start either completes one at once or stores it in _active, and
 * stepActive then carries it on until it is finished. The time at which a command finishes is kept
 * in _lastFinished and is the base for the next one's due time. Failures go through fail, whose
 * _failed flag makes the hook return false and sets the exit status. attach must come first, and
 * the player has to outlive the hook it installs.
 */
#include "host/ScriptPlayer.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/SceneManager.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/Widget.h"
#include "host/HostOverlay.h"
#include "minigames/miniGameShared.h"

namespace {

using engine::SceneQuery;
using Kind = InputScript::Kind;

// Frame steps add up in floats; a command due at T runs in the frame that
// starts at T.
constexpr double kTimeSlack = 1e-6;

// These kinds can be checked in the frame they start in, because looking at the scene needs no
// event to be delivered first.
bool isWait(Kind kind) {
    return kind == Kind::WaitScreen || kind == Kind::WaitNode || kind == Kind::WaitGone;
}

// With touchable set, only a widget with touch enabled matches, so a label that shares the pattern
// is passed over. The result is null when nothing shown fits.
engine::Node* shownNode(const std::string& pattern, bool touchable) {
    SceneQuery::Filter filter;
    if (touchable) {
        filter = [](const engine::Node& node) {
            const auto* widget = dynamic_cast<const engine::Widget*>(&node);
            return widget && widget->isTouchEnabled();
        };
    }
    return SceneQuery::findShown(SceneQuery::runningScene(), pattern, filter);
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Application& app, InputScript script, Config config)
    : _app(app), _script(std::move(script)), _config(std::move(config)), _poster(app) {}

bool ScriptPlayer::attach() {
    const Command* picture = _script.firstPictureOrDump();
    // The folder is checked before the first frame, so a script with a shot late in it fails at
    // once and not after minutes of play.
    if (picture && _config.shotsFolder.empty())
        return fail(picture->line, "shot and dump need a folder: give --shots DIR");
    if (picture) {
        std::error_code error;
        std::filesystem::create_directories(_config.shotsFolder, error);
        if (error)
            return fail(picture->line,
                        "cannot make the folder " + _config.shotsFolder + ": " + error.message());
    }
    _app.setFrameHook([this](double gameSeconds) { return beforeFrame(gameSeconds); });
    return true;
}

// Returns false so that a caller can log and report failure in one statement.
bool ScriptPlayer::fail(int line, const std::string& message) {
    engine::log("input: line %d: %s", line, message.c_str());
    _failed = true;
    return false;
}

bool ScriptPlayer::beforeFrame(double now) {
    if (_failed) return false;
    // Cleared here so that pushedAny speaks of this frame alone. The final check below relies on
    // it: a last event keeps the run going one more frame, in which nothing is pushed and the run
    // ends.
    _poster.clearPushed();
    _frameSeconds = static_cast<float>(now - _lastFrame);
    _lastFrame = now;
    const auto& commands = _script.commands();
    while (true) {
        if (_active) {
            // An unfinished step and a failed one both return false; _failed tells them apart, and
            // only a failure ends the run.
            if (!stepActive(now)) return !_failed;
            _active = nullptr;
            _lastFinished = now;
            ++_next;
            continue;
        }
        // Events sent in this frame are still delivered before the run ends.
        if (_next >= commands.size()) return !_config.endsTheRun || _poster.pushedAny();
        const Command& command = commands[_next];
        // With the previous command finished at 3.0, "+0.5" is due at 3.5. An "at 2" reached at
        // 3.0 is already past and runs immediately.
        const double due = command.timing == InputScript::Timing::At ? command.time
                           : command.timing == InputScript::Timing::After
                               ? _lastFinished + command.time
                               : _lastFinished;
        if (now + kTimeSlack < due) return true;
        if (command.kind == Kind::End) {
            // Skips whatever follows the end command, and later frames take the branch above.
            _next = commands.size();
            return !_config.endsTheRun || _poster.pushedAny();
        }
        if (!start(command, now)) return false;
        // A wait may hold already; a touch's next step comes in the next frame.
        if (_active) {
            // Going round again lets stepActive test the wait in this same frame, so one that
            // already holds costs no frame.
            if (isWait(command.kind)) continue;
            return true;
        }
        _lastFinished = now;
        ++_next;
    }
}

// Touches, keys, tilts, shots and dumps return true from their case and are finished at once. A
// case that breaks out instead becomes the active command below and is carried on by stepActive.
bool ScriptPlayer::start(const Command& c, double now) {
    switch (c.kind) {
        case Kind::TapAt:
        case Kind::TapNode:
        case Kind::DragToPoint:
        case Kind::DragToNode: {
            _to = c.point;
            if (c.kind == Kind::TapNode || c.kind == Kind::DragToPoint ||
                c.kind == Kind::DragToNode) {
                const engine::Node* node = shownNode(c.name, c.touchable);
                if (!node) return fail(c.line, "no node named " + c.name + " is shown");
                // Node positions are read once, at the start; a node that moves during the drag or
                // before the release is not followed.
                _from = SceneQuery::worldCentre(node);
                if (c.kind == Kind::TapNode) _to = _from;
            } else {
                _from = c.point;
            }
            if (c.kind == Kind::DragToNode) {
                const engine::Node* target = shownNode(c.target, false);
                if (!target) return fail(c.line, "no node named " + c.target + " is shown");
                _to = SceneQuery::worldCentre(target);
            }
            _poster.touch(SDL_MOUSEBUTTONDOWN, _from);
            break;
        }
        case Kind::Down:
            _poster.touch(SDL_MOUSEBUTTONDOWN, c.point);
            return true;
        case Kind::Move:
            _poster.touch(SDL_MOUSEMOTION, c.point);
            return true;
        case Kind::Up:
            _poster.touch(SDL_MOUSEBUTTONUP, c.point);
            return true;
        case Kind::Back:
            _poster.backKey(SDL_KEYDOWN);
            _poster.backKey(SDL_KEYUP);
            return true;
        case Kind::Background:
            _poster.plain(SDL_APP_WILLENTERBACKGROUND);
            return true;
        case Kind::Foreground:
            _poster.plain(SDL_APP_DIDENTERFOREGROUND);
            return true;
        case Kind::Tilt:
            _hands.tilt(c.tilt[0], c.tilt[1], c.tilt[2]);
            return true;
        case Kind::AutoplayMiniGame:
            if (!miniGameShared::getInstance()->getGlobalLayer())
                return fail(c.line, "autoplay minigame: no mini-game is open");
            _miniGames =
                std::make_unique<bots::MiniGamePlayer>(_hands, bots::MiniGamePlayer::Mode::Win);
            break;
        case Kind::WaitScreen:
        case Kind::WaitNode:
        case Kind::WaitGone:
            break;
        case Kind::Shot: {
            const std::string path = _config.shotsFolder + "/" + c.name + ".png";
            // The command finishes before the picture is written, so hasPendingShots tells when
            // the files are done. The callback uses this, so the player must live until then.
            ++_pendingShots;
            const int line = c.line;
            _app.requestScreenshot(path, [this, line](bool ok, const std::string& written) {
                --_pendingShots;
                // A write that fails after another failure is not logged, which keeps the first
                // cause as the one reported.
                if (!ok && !_failed) fail(line, "could not write " + written);
            });
            return true;
        }
        case Kind::Dump: {
            const std::string path = _config.shotsFolder + "/" + c.name + ".txt";
            std::ofstream out(path, std::ios::binary);
            out << engine::dumpTree(SceneQuery::runningScene());
            // A failed open or write leaves the stream in a failed state, so this one check after
            // the flush covers all three.
            if (!out.flush()) return fail(c.line, "could not write " + path);
            return true;
        }
        case Kind::End:
            return true;
    }
    // Points into _script's command list, which therefore must not change while a command is
    // active.
    _active = &c;
    _activeSince = now;
    _step = 0;
    return true;
}

bool ScriptPlayer::condition(const Command& wait) const {
    switch (wait.kind) {
        case Kind::WaitScreen:
            return SceneManager::getInstance()->getCurrentScreenId() == wait.screen;
        case Kind::WaitNode:
            return shownNode(wait.name, false) != nullptr;
        case Kind::WaitGone:
            return shownNode(wait.name, false) == nullptr;
        default:
            return true;
    }
}

bool ScriptPlayer::stepMiniGame(const Command& c, double now) {
    // An interstitial over the game-over screen takes presses: wait it out.
    if (!(_config.overlay && _config.overlay->hasModalPanel()) &&
        !_miniGames->step(_frameSeconds)) {
        _miniGames.reset();
        return true;
    }
    if (now - _activeSince + kTimeSlack >= kMiniGameSeconds) {
        fail(c.line, "autoplay minigame: the mini-games were still open (" + _miniGames->where() +
                         ") after " + std::to_string(static_cast<int>(kMiniGameSeconds)) + " s");
    }
    return false;
}

bool ScriptPlayer::stepActive(double now) {
    const Command& c = *_active;
    switch (c.kind) {
        case Kind::AutoplayMiniGame:
            return stepMiniGame(c, now);
        case Kind::WaitScreen:
        case Kind::WaitNode:
        case Kind::WaitGone:
            // Tested before the time limit, so a wait of 0 seconds succeeds if the condition holds
            // now and fails otherwise.
            if (condition(c)) return true;
            if (now - _activeSince + kTimeSlack >= c.seconds) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
                const std::string what = c.kind == Kind::WaitScreen ? "screen " + c.name
                                         : c.kind == Kind::WaitNode ? "node " + c.name
                                                                    : "node " + c.name + " to go";
                fail(c.line, std::string("waited ") + seconds + " s for " + what);
            }
            return false;
        case Kind::TapAt:
        case Kind::TapNode:
            // Down in the frame the tap started, up in the next one.
            _poster.touch(SDL_MOUSEBUTTONUP, _to);
            return true;
        default: {
            // A drag: down, FRAMES moves a frame apart along the line, up.
            ++_step;
            // With 4 frames the moves land at 25, 50, 75 and 100 percent of the way and the
            // release comes in the fifth step. With 0 frames the first step is already the
            // release, and the division is not reached.
            if (_step <= c.frames) {
                const float t = static_cast<float>(_step) / static_cast<float>(c.frames);
                _poster.touch(SDL_MOUSEMOTION,
                              {_from.x + (_to.x - _from.x) * t, _from.y + (_to.y - _from.y) * t});
                return false;
            }
            _poster.touch(SDL_MOUSEBUTTONUP, _to);
            return true;
        }
    }
}
