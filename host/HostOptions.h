#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Size.h"

// The desktop host's command line.
struct HostOptions {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string screenshot;  // path of the last frame, PNG or JPG
    std::string dumpTree;    // path of the scene graph dump at exit
    std::string writable;    // the game's writable folder
    std::string content;     // the compiled content
    std::string lang;        // "en", "zh" or empty for the locale
    std::string logFile;
    std::string gallery;       // where saved pictures go (default: XDG pictures)
    std::string hostSettings;  // the host settings file (default: in the writable folder)
    engine::Size frameSize{720.0f, 1280.0f};
    bool help = false;

    // Parses argv; on a bad option returns nullopt and sets `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string* error);
    static const char* usage();
};
