/*
 * Drives the game with a bot, one frame at a time, until the bot finishes or gets stuck. The
 * configured mode selects either a road bot or a mini-game player, and the other pointer stays
 * null, which later code uses to tell the modes apart. Once attached, the frame hook takes any
 * screenshots, checks for a stall and then steps the bot. It returns false when the run is over,
 * with the reason left in the status.
 */
#include "host/AutoplayRun.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "host/HostOverlay.h"
#include "minigames/miniGameTable.h"

namespace {

using Mode = bots::MiniGamePlayer::Mode;

}  // namespace

AutoplayRun::AutoplayRun(engine::Application& app, const HostOverlay& overlay, Config config)
    : _app(app), _overlay(overlay), _config(std::move(config)), _poster(app) {
    // Any mode other than "road" ends up here, so "minigame:lose" and unknown names both give an
    // idle player; isKnown() has to be asked beforehand.
    if (_config.mode == "road")
        _road = std::make_unique<bots::RoadBot>(_hands, _config.patients, _config.firstStage,
                                                _config.lastStage);
    else
        _miniGames = std::make_unique<bots::MiniGamePlayer>(
            _hands, _config.mode == "minigame:win" ? Mode::Win : Mode::Idle);
}

AutoplayRun::~AutoplayRun() = default;

bool AutoplayRun::isKnown(const std::string& mode) {
    return mode == "minigame:win" || mode == "minigame:lose" || mode == "road";
}

bool AutoplayRun::attach() {
    if (!_config.shots.empty()) {
        _shots = std::make_unique<RoadShots>(_app, _overlay, _config.shots);
        if (!_shots->prepare()) return false;
    }
    // The hook holds a bare `this`, so the object must outlive the frames the application runs
    // with it.
    _app.setFrameHook([this](double gameSeconds) { return beforeFrame(gameSeconds); });
    return true;
}

bool AutoplayRun::finishShots() const {
    // The contact sheet is written first, so it is attempted even when some shots failed.
    return !_shots || (_shots->writeContactSheet() && _shots->failures() == 0);
}

bool AutoplayRun::beforeFrame(double now) {
    const auto dt = static_cast<float>(now - _lastFrame);
    _lastFrame = now;
    if (_shots) _shots->beforeFrame(now);
    const std::string where = _road ? _road->where() : _miniGames->where();
    const int progress = _road ? _road->getProgress() : 0;
    // Progress counts as well as place, so a road bot that stays in one place but advances
    // restarts the clock.
    if (where != _where || progress != _progress) {
        _where = where;
        _progress = progress;
        _whereSince = now;
    }
    // A round runs its whole countdown, and as much again for the time a
    // player wins during it (the hamsters' clocks), before the limit counts.
    const double limit = where.starts_with("minigame ")
                             ? kStateSeconds + 2.0 * static_cast<double>(miniGameTable::kTimeLimit)
                             : kStateSeconds;
    if (now - _whereSince >= limit) {
        engine::log("autoplay: stuck on %s after %d s", where.c_str(), static_cast<int>(limit));
        _status = kStuck;
        return false;
    }
    // The bot waits while a panel is open, but the stall clock above keeps running.
    if (_overlay.hasModalPanel()) return true;
    if (_road) return _road->step(dt) || finishRoad(now);
    if (_miniGames->step(dt)) return true;
    return finishMiniGame();
}

bool AutoplayRun::finishRoad(double now) {
    engine::log("autoplay: road done (%zu stages in %.1f s of game time)",
                _road->getPlayed().size(), now);
    return false;
}

bool AutoplayRun::finishMiniGame() {
    const auto& outcome = _miniGames->getOutcome();
    if (!outcome) {
        engine::log("autoplay: no mini-game is open (give --preview minigame:ID)");
        _status = kStuck;
        return false;
    }
    engine::log("minigame %d: score %d target %d %s", outcome->gameId, outcome->score,
                outcome->target, outcome->success ? "success" : "failed");
    // A loss fails only the winning mode; an idle player may lose.
    if (_config.mode == "minigame:win" && !outcome->success) _status = kLost;
    return false;
}
