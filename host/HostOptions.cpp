#include "host/HostOptions.h"

#include <cstdio>

namespace {

bool parseNumber(const std::string& text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && *out >= 0.0;
}

bool parseFrameSize(const std::string& text, engine::Size* out) {
    int w = 0, h = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    *out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: doctor [options]\n"
           "  --headless          run without a window (also when no display is found)\n"
           "  --seconds S         run S seconds of game time, then exit\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   save the last frame (PNG or JPG by extension)\n"
           "  --dump-tree FILE    write the scene graph at exit\n"
           "  --writable DIR      the folder for saves (default: XDG data folder)\n"
           "  --content DIR       the compiled content (default: next to the binary)\n"
           "  --lang en|zh        the device language (default: the locale)\n"
           "  --frame-size WxH    the device frame in pixels (default 720x1280, shown scaled\n"
           "                      to fit the desktop)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --gallery DIR       where saved pictures go (default: XDG pictures folder)\n"
           "  --host-settings F   installed apps, online configuration, ad and video timing\n"
           "                      (JSON; default: host-settings.json in the writable folder)\n"
           "  --help              this text\n";
}

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string* error) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = arg + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(&v)) return std::nullopt;
            if (!parseNumber(v, &seconds)) {
                *error = "--seconds needs a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--frames") {
            double frames = 0;
            if (!value(&v)) return std::nullopt;
            if (!parseNumber(v, &frames) || frames != static_cast<long>(frames)) {
                *error = "--frames needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            options.frames = static_cast<long>(frames);
        } else if (arg == "--frame-size") {
            if (!value(&v)) return std::nullopt;
            if (!parseFrameSize(v, &options.frameSize)) {
                *error = "--frame-size needs WxH in pixels (64..8192), not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            if (!value(&v)) return std::nullopt;
            if (v != "en" && v != "zh") {
                *error = "--lang is en or zh, not '" + v + "'";
                return std::nullopt;
            }
            options.lang = v;
        } else if (arg == "--screenshot") {
            if (!value(&options.screenshot)) return std::nullopt;
        } else if (arg == "--dump-tree") {
            if (!value(&options.dumpTree)) return std::nullopt;
        } else if (arg == "--writable") {
            if (!value(&options.writable)) return std::nullopt;
        } else if (arg == "--content") {
            if (!value(&options.content)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(&options.logFile)) return std::nullopt;
        } else if (arg == "--gallery") {
            if (!value(&options.gallery)) return std::nullopt;
        } else if (arg == "--host-settings") {
            if (!value(&options.hostSettings)) return std::nullopt;
        } else {
            *error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
