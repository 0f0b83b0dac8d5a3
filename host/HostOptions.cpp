/*
 * Turns the command line into a HostOptions value. parse walks the arguments once from left to
 * right, checks values as it reads them and stops at the first fault with a message; options that
 * exclude each other are compared only after the walk, so their order does not matter. manualClock
 * then works out from the parsed options whether the run has a clock of its own. The usage text is
 * kept by hand beside the parser, so a new option needs a change in both.
 */
#include "host/HostOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/ScreenPreviews.h"
#include "bots/RoadBot.h"
#include "host/AutoplayRun.h"
#include "host/ServiceDemo.h"

namespace {

// Accepts a text only when strtod uses all of it: "5" and "0.5" pass, "5s" and "-1" do not. An
// empty text needs its own test, because strtod then stops at the closing null as if everything
// had been read. *out is written even when the result is false.
bool parseNumber(const std::string& text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && *out >= 0.0;
}

bool parseFrameSize(const std::string& text, engine::Size* out) {
    int w = 0, h = 0;
    char x = 0;
    char rest = 0;
    // The fourth field is there to catch leftovers. "720x1280" fills exactly three fields, "720x"
    // only two, and "720x1280p" fills all four and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    // Both sides may be from 64 to 8192 inclusive. *out is set only after this test, so a refused
    // size leaves it as it was.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    *out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// Pictures are written as PNG or JPEG, chosen by the name.
bool hasPictureExtension(const std::string& path) {
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        const std::string ext = extension;
        // The name must be longer than the extension, which refuses a bare ".png" and keeps the
        // subtraction below from wrapping.
        if (path.size() > ext.size() &&
            path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

// "PATH:N" with N a stage, 1 to 7.
bool parseStage(const std::string& text, std::string* path, int* stage) {
    // The last colon splits the text, so a path may contain colons itself: "a:b:3" gives the path
    // "a:b" and stage 3. A colon in first place would leave the path empty and is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    double n = 0;
    // The comparison with the truncated value refuses fractions such as 2.5. Both results are
    // written only once everything has passed.
    if (!parseNumber(text.substr(colon + 1), &n) || n != static_cast<int>(n) || n < 1 || n > 7)
        return false;
    *path = text.substr(0, colon);
    *stage = static_cast<int>(n);
    return true;
}

}  // namespace

std::optional<double> HostOptions::manualClock() const {
    // An explicit --clock wins over the script default. The test is whether a value was given, so
    // --clock 0 counts as well.
    if (clock) return clock;
    // Any one of these four options is enough to get the fixed starting time. --stage or --demo
    // alone does not bring in a manual clock.
    if (!input.empty() || !preview.empty() || !record.empty() || !autoplay.empty())
        return kScriptEpoch;
    return std::nullopt;
}

// The preview names come from ScreenPreviews, so that list follows the code. The patient names,
// stage range and time limits are written out here and must be changed by hand when the code's
// values change.
std::string HostOptions::usage() {
    return "usage: doctor [options]\n"
           "  --headless          run without a window (also when no display is found);\n"
           "                      without --seconds, --frames or --input it stops after 5 s\n"
           "                      of game time\n"
           "  --seconds S         run S seconds of game time, then exit\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   save the last frame as a phone shows it, letterbox bars and\n"
           "                      host overlays included (.png, or .jpg/.jpeg for JPEG)\n"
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
           "  --clock EPOCH       a manual clock starting at EPOCH (seconds since 1970) that\n"
           "                      moves only with the frames, so runs repeat exactly (the\n"
           "                      default with --input, --preview or --record is 1700000000)\n"
           "  --seed N            seed the random generator with N after launch, so a\n"
           "                      previewed mini-game repeats its draws\n"
           "  --realtime          pace headless frames at 60 per second (for loopback servers)\n"
           "  --promo-server URL  fetch the cross-promotion list and pictures from URL\n"
           "                      (scheme, host and port, e.g. http://127.0.0.1:8080)\n"
           "  --input FILE        play the input script FILE (docs/input-scripts.md); a failed\n"
           "                      step exits with status 3, the script's end with 0\n"
           "  --shots DIR         where the script's shot and dump commands write; with\n"
           "                      --autoplay road every screen and dialog as "
           "NN-SCREEN[-DIALOG].png\n"
           "                      and contact-sheet.png\n"
           "  --preview NAME[:ARG]  build one screen or dialog alone after launch; known:\n" +
           ScreenPreviews::list("                        ") +
           "  --stage PATH:N      open the operation screen of patient PATH, stage N (1-7)\n"
           "  --record FILE       write this run's touches and keys as an input script\n"
           "  --stats FILE        write each frame's work time (ms), the frames that switched\n"
           "                      screens, and at the end the resident memory and open files\n"
           "                      (for soak runs; the format is in host/FrameStats.h)\n"
           "  --autoplay WHAT     a bot plays through the player's input, then the run ends:\n"
           "                      minigame:win  the open mini-game (--preview minigame:ID)\n"
           "                                    by its bot; status 5 when it did not win\n"
           "                      minigame:lose the same game left alone\n"
           "                      road          title to hall, every patient's stages\n"
           "  --patients P...     with --autoplay road: these patients only, in this order\n"
           "                      (dashu, cs, player, gw, rz, rzr)\n"
           "  --stages A-B        with --autoplay road: stages A to B of each (1-7)\n"
           "                      a bot stuck 30 s on one thing (a round: 150 s): status 4\n"
           "  --help              this text\n"
           "development:\n"
           "  --services URL      send every online service of this build (game data,\n"
           "                      racing, race records, house ads) to the server at URL, e.g. a\n"
           "                      doctor-services at http://127.0.0.1:8080\n"
           "  --house-ads         house banners and full-screen ads on for this run\n"
           "  --demo NAME         after launch, use the online clients no screen calls and\n"
           "                      log each result; exits 0 when all were as expected\n"
           "                      (leaderboard, racing, share, share:menu)\n";
}

// Returns the options, or nullopt with the reason in *error, which must point to a string. *error
// is not touched on success. Values may be written into options before they are checked, since a
// failure discards the whole object.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string* error) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference into args, so it still names the option after value() has moved i on, and
        // the messages below can use it.
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. Whatever comes next is taken, even if it starts with dashes: "--log
        // --headless" logs to a file named --headless.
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
            // Only sets the flag. The remaining arguments are still parsed, and a fault among them
            // still makes the parse fail.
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
            // The number is read as a double and compared with its whole part, so "60" passes and
            // "1.5" is refused. Zero is accepted, negative numbers are not.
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
            // Checked here so that a wrong file type is reported before the run and not at its
            // end, when the picture is written.
            if (!hasPictureExtension(options.screenshot)) {
                *error = "--screenshot writes .png, .jpg or .jpeg files, not '" +
                         options.screenshot + "'";
                return std::nullopt;
            }
        } else if (arg == "--clock") {
            double epoch = 0;
            if (!value(&v)) return std::nullopt;
            if (!parseNumber(v, &epoch)) {
                *error = "--clock needs seconds since 1970, not '" + v + "'";
                return std::nullopt;
            }
            options.clock = epoch;
        } else if (arg == "--seed") {
            double seed = 0;
            if (!value(&v)) return std::nullopt;
            // parseNumber refuses negative numbers, so a seed is zero or more.
            if (!parseNumber(v, &seed) || seed != static_cast<long>(seed)) {
                *error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            options.seed = static_cast<long>(seed);
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--promo-server") {
            if (!value(&options.promoServer)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(&options.input)) return std::nullopt;
        } else if (arg == "--shots") {
            if (!value(&options.shots)) return std::nullopt;
        } else if (arg == "--patients") {
            // Takes names up to the next argument that starts with "--" or the end of the line.
            // They keep their order, a name given twice stays in the list twice, and a second
            // --patients adds to the first.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string& path = args[++i];
                const auto& known = bots::RoadBot::allPatients();
                // The check uses the bot's own list, while the names in the message are typed out
                // and must be kept in step with it.
                if (std::find(known.begin(), known.end(), path) == known.end()) {
                    *error =
                        "--patients: no patient '" + path + "' (dashu, cs, player, gw, rz, rzr)";
                    return std::nullopt;
                }
                options.patients.push_back(path);
            }
            if (options.patients.empty()) {
                *error = "--patients needs one or more patients";
                return std::nullopt;
            }
        } else if (arg == "--stages") {
            if (!value(&v)) return std::nullopt;
            int a = 0, b = 0;
            char dash = 0, rest = 0;
            // As in parseFrameSize, the fourth field catches trailing text. "2-5" gives stages 2
            // to 5 and "3-3" a single stage; "5-2", "2-9" and "2-5x" are refused. The count is
            // tested first, so a and b are compared only when both were read.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &a, &dash, &b, &rest) != 3 || dash != '-' ||
                a < 1 || b > 7 || a > b) {
                *error = "--stages needs A-B with 1 <= A <= B <= 7, not '" + v + "'";
                return std::nullopt;
            }
            options.firstStage = a;
            options.lastStage = b;
        } else if (arg == "--record") {
            if (!value(&options.record)) return std::nullopt;
        } else if (arg == "--stats") {
            if (!value(&options.stats)) return std::nullopt;
        } else if (arg == "--autoplay") {
            if (!value(&options.autoplay)) return std::nullopt;
            // Tested against AutoplayRun's own modes, and the message takes its list from there
            // too.
            if (!AutoplayRun::isKnown(options.autoplay)) {
                *error = "--autoplay plays " + std::string(AutoplayRun::names()) + ", not '" +
                         options.autoplay + "'";
                return std::nullopt;
            }
        } else if (arg == "--preview") {
            if (!value(&options.preview)) return std::nullopt;
            // The lookup gets the whole NAME:ARG text, while the message shows just the part
            // before the colon. Without a colon, find gives npos and substr keeps the full name.
            if (!ScreenPreviews::find(options.preview)) {
                *error = "no preview named '" +
                         options.preview.substr(0, options.preview.find(':')) + "'; known:\n" +
                         ScreenPreviews::list();
                return std::nullopt;
            }
        } else if (arg == "--stage") {
            if (!value(&v)) return std::nullopt;
            // stagePath doubles as the sign that --stage was given; it cannot be empty after a
            // successful parseStage.
            if (!parseStage(v, &options.stagePath, &options.stageIndex)) {
                *error = "--stage needs PATH:N with N from 1 to 7, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--house-ads") {
            options.houseAds = true;
        } else if (arg == "--services") {
            if (!value(&v)) return std::nullopt;
            while (!v.empty() && v.back() == '/')
                v.pop_back();
            if (!v.starts_with("http://") && !v.starts_with("https://")) {
                *error = "--services needs an http:// or https:// URL, not '" + v + "'";
                return std::nullopt;
            }
            options.services = v;
        } else if (arg == "--demo") {
            if (!value(&options.demo)) return std::nullopt;
            if (!ServiceDemo::isKnown(options.demo)) {
                *error = "no demo named '" + options.demo + "'; known: " + ServiceDemo::names();
                return std::nullopt;
            }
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
    if (!options.preview.empty() && !options.stagePath.empty()) {
        *error = "--preview and --stage each choose the first screen; give one";
        return std::nullopt;
    }
    // Whether --stages was given is told by its values, not by a flag, so an explicit 1-7 counts
    // as not given. The 1 and 7 here must match the defaults of HostOptions.
    if ((!options.patients.empty() || options.firstStage != 1 || options.lastStage != 7) &&
        options.autoplay != "road") {
        *error = "--patients and --stages go with --autoplay road";
        return std::nullopt;
    }
    // Each test adds 0 or 1, so --demo with --input gives 2 and is refused. --preview, --stage and
    // --record are not counted and may go along with any one of the three.
    const int drivers = !options.demo.empty() + !options.input.empty() + !options.autoplay.empty();
    if (drivers > 1) {
        *error = "--demo, --input and --autoplay each drive the run; give one";
        return std::nullopt;
    }
    return options;
}
