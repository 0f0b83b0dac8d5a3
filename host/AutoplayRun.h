#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bots/MiniGamePlayer.h"
#include "bots/RoadBot.h"
#include "host/HostHands.h"
#include "host/RoadShots.h"
#include "host/SdlEventPoster.h"

class HostOverlay;

namespace engine {
class Application;
}

// `doctor --autoplay`: a bot plays the run through the player's input only
// (the SDL events a window delivers, host overlays in front), reading the
// scene as a player's eyes would. While a modal host panel shows (an
// interstitial, the video player) it waits. Each thing on screen may hold it
// for a limited time without progress (30 s; a mini-game's round two of
// its minutes more): past that the run ends with "autoplay: stuck on <what> after N s"
// and kStuck.
//
//   minigame:win   the open mini-game played by its bot, to the game-over
//                  screen and its OK; the log ends with "minigame ID: score S
//                  target T success|failed"; kLost when the bot did not win.
//   minigame:lose  the same game left alone until its time runs out.
//   road           bots::RoadBot from the launch: the patients and stages
//                  given, every one by default; ends when the last stage is
//                  recorded and the hall shows, with "autoplay: road done
//                  (N stages in S s of game time)".
class AutoplayRun {
public:
    static constexpr int kStuck = 4;
    static constexpr int kLost = 5;
    static constexpr double kStateSeconds = 30.0;

    struct Config {
        std::string mode;                   // one of names()
        std::vector<std::string> patients;  // road: resource paths; empty for all
        int firstStage = 1;
        int lastStage = bots::RoadBot::kStages;
        std::string shots;  // the gallery's folder (RoadShots), or empty
    };

    AutoplayRun(engine::Application& app, const HostOverlay& overlay, Config config);
    ~AutoplayRun();

    static bool isKnown(const std::string& mode);
    static const char* names() { return "minigame:win, minigame:lose, road"; }

    // Installs itself as the application's frame hook; false (logged) when
    // the gallery's folder cannot be made.
    bool attach();
    // The frame hook: one look and answer; false ends the run.
    bool beforeFrame(double gameSeconds);
    // 0, kStuck or kLost once the run is over.
    int status() const { return _status; }
    // Whether gallery pictures asked for are still to be written.
    bool hasPendingShots() const { return _shots && _shots->hasPending(); }
    // After the last pictures were written: the gallery's contact sheet;
    // false when a picture or the sheet could not be written.
    bool finishShots() const;

private:
    bool finishMiniGame();
    bool finishRoad(double now);

    engine::Application& _app;
    const HostOverlay& _overlay;
    Config _config;
    SdlEventPoster _poster;
    HostHands _hands{_poster};
    std::unique_ptr<bots::MiniGamePlayer> _miniGames;
    std::unique_ptr<bots::RoadBot> _road;
    std::unique_ptr<RoadShots> _shots;
    double _lastFrame = 0.0;
    std::string _where;  // what showed in the previous frame
    int _progress = 0;   // the road's progress count then
    double _whereSince = 0.0;
    int _status = 0;
};
