#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Size.h"

// The desktop host's command line.
struct HostOptions {
    // The wall-clock second a manual clock starts from when --input,
    // --preview, --record or --autoplay is given without --clock (14 November
    // 2023, 22:13:20 UTC).
    static constexpr double kScriptEpoch = 1'700'000'000.0;
    // What a headless run without --seconds, --frames or --input shows.
    static constexpr double kDefaultHeadlessSeconds = 5.0;

    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string screenshot;  // the last frame as shown, bars and overlays included (.png/.jpg)
    std::string dumpTree;    // path of the scene graph dump at exit
    std::string writable;    // the game's writable folder
    std::string content;     // the compiled content
    std::string lang;        // "en", "zh" or empty for the locale
    std::string logFile;
    std::string gallery;       // where saved pictures go (default: XDG pictures)
    std::string hostSettings;  // the host settings file (default: in the writable folder)
    engine::Size frameSize{720.0f, 1280.0f};
    std::optional<double> clock;  // manual clock start, in seconds since the epoch
    std::optional<long> seed;     // the random generator's seed, set after launch
    bool realtime = false;        // pace headless frames at the frame rate
    std::string promoServer;      // the promotion server instead of the built-in one
    std::string input;            // the input script
    std::string shots;            // where a script's pictures and dumps go
    std::string preview;          // NAME or NAME:ARG
    std::string stagePath;        // --stage PATH:N
    int stageIndex = 0;
    std::string record;                 // where a run's input is written as a script
    std::string stats;                  // where frame-time statistics go
    std::string autoplay;               // what a bot plays: AutoplayRun::names()
    std::vector<std::string> patients;  // --autoplay road: resource paths
    int firstStage = 1;                 // --autoplay road: the stages played
    int lastStage = 7;
    std::string services;   // development: one server for every online service
    std::string demo;       // development: a scripted use of the online clients
    bool houseAds = false;  // development: house ads on for this run
    bool help = false;

    // Parses argv; on a bad option returns nullopt and sets `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string* error);
    static std::string usage();

    // The clock start the run uses: --clock, else kScriptEpoch for scripted,
    // preview, recorded and autoplayed runs, else none (the system clock).
    std::optional<double> manualClock() const;
};
