/*
 * Parses an input script into a list of commands, in the order of their lines. load reads the file
 * and hands the text to parse, which splits a line into words, takes off an optional time prefix
 * and passes the rest to parseCommand. That function checks the arguments and returns an empty
 * string on success or a message, to which parse adds the line number. The first bad line ends the
 * parse, and no partial script is returned. Nothing is executed here.
 */
#include "host/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/ExecuteType.h"
#include "app/SceneManager.h"

namespace {

using Kind = InputScript::Kind;

// Read in both directions, by screenName and screenByName, and listed in the message for an
// unknown screen, so a new row serves all three.
constexpr struct {
    const char* name;
    int id;
} kScreens[] = {
    {"none", SceneManager::kNoScreen},
    {"splash", ExecuteSplash},
    {"title", ExecuteHead},
    {"hall", ExecuteHall},
    {"stages", ExecuteSelStage},
    {"operation", ExecuteGame},
};

// The whole word must be a number: "12" passes, "12x" stops strtod at the x and fails. The
// isfinite test turns away "inf", "nan" and values too large for a double.
bool toNumber(const std::string& text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(*out);
}

bool toSeconds(const std::string& text, double* out) {
    return toNumber(text, out) && *out >= 0.0;
}

bool toFrames(const std::string& text, int* out) {
    double n = 0;
    // The range is checked while the value is still a double, so the cast to int can't overflow.
    // 30 passes; 0, 2.5 and 100001 don't.
    if (!toNumber(text, &n) || n != std::floor(n) || n < 1 || n > 100000) return false;
    *out = static_cast<int>(n);
    return true;
}

// A picture or dump name stays inside the shots folder.
bool isFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Splits off a trailing comment and breaks the rest at white space.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        // A # starts a comment at the beginning of a word only, so "shot a#b" keeps the name a#b.
        if (word[0] == '#') break;
        out.push_back(word);
    }
    return out;
}

// Fills `command` from the command word and its arguments; an error message
// on failure, else empty.
std::string parseCommand(const std::vector<std::string>& w, InputScript::Command* c) {
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    // Reads two words from index at without checking that they exist, so callers test the argument
    // count first.
    auto point = [&](std::size_t at, engine::Vec2* out) {
        double x = 0, y = 0;
        if (!toNumber(w[at], &x) || !toNumber(w[at + 1], &y)) return false;
        *out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    if (verb == "tap") {
        // Numbers are tried before names: "tap 100 200" is a point, while "tap Door touchable"
        // fails as a point and falls through to the node form. A single argument is taken as a
        // name, even if it is a number.
        if (args == 2 && point(1, &c->point)) {
            c->kind = Kind::TapAt;
        } else if (args == 1 || (args == 2 && w[2] == "touchable")) {
            c->kind = Kind::TapNode;
            c->name = w[1];
            c->touchable = args == 2;
        } else {
            return "tap takes X Y, or NAME [touchable]";
        }
        return {};
    }
    static const struct {
        const char* verb;
        Kind kind;
    } kPointCommands[] = {{"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    for (const auto& entry : kPointCommands) {
        if (verb != entry.verb) continue;
        if (args != 2 || !point(1, &c->point)) return verb + " takes X Y";
        c->kind = entry.kind;
        return {};
    }
    if (verb == "drag") {
        // The argument count picks the form. In "drag Spoon 100 200 30" the point is words 2 and 3
        // and the frame count word 4; in "drag Spoon Cup 30" word 2 is the target node.
        if (args == 4 && point(2, &c->point) && toFrames(w[4], &c->frames)) {
            c->kind = Kind::DragToPoint;
        } else if (args == 3 && toFrames(w[3], &c->frames)) {
            c->kind = Kind::DragToNode;
            c->target = w[2];
        } else {
            return "drag takes NAME X Y FRAMES or NAME NAME FRAMES (FRAMES a whole number, 1 or "
                   "more)";
        }
        c->name = w[1];
        return {};
    }
    static const struct {
        const char* verb;
        Kind kind;
    } kPlainCommands[] = {{"back", Kind::Back},
                          {"background", Kind::Background},
                          {"foreground", Kind::Foreground},
                          {"end", Kind::End}};
    for (const auto& entry : kPlainCommands) {
        if (verb != entry.verb) continue;
        if (args != 0) return verb + " takes nothing";
        c->kind = entry.kind;
        return {};
    }
    if (verb == "tilt") {
        if (args != 3 || !toNumber(w[1], &c->tilt[0]) || !toNumber(w[2], &c->tilt[1]) ||
            !toNumber(w[3], &c->tilt[2]))
            return "tilt takes X Y Z (in g)";
        c->kind = Kind::Tilt;
        return {};
    }
    if (verb == "wait") {
        // The three forms of wait have the same shape, so the count and the seconds are checked
        // once, before the form is looked at. Zero seconds is accepted.
        if (args != 3 || !toSeconds(w[3], &c->seconds))
            return "wait takes screen ID|NAME SECONDS, node NAME SECONDS or gone NAME SECONDS";
        c->name = w[2];
        if (w[1] == "screen") {
            c->kind = Kind::WaitScreen;
            double id = 0;
            // A whole number from -1 to 999 is taken as an id without looking it up in kScreens,
            // so screens that have no name there can be waited for too. Other words must match a
            // name in the table.
            if (toNumber(w[2], &id) && id == std::floor(id) && id >= -1 && id < 1000) {
                c->screen = static_cast<int>(id);
            } else if (const std::optional<int> known = InputScript::screenByName(w[2])) {
                c->screen = *known;
            } else {
                std::string names;
                for (const auto& screen : kScreens)
                    names += std::string(names.empty() ? "" : ", ") + screen.name;
                return "no screen named '" + w[2] + "' (an id, or one of " + names + ")";
            }
        } else if (w[1] == "node") {
            c->kind = Kind::WaitNode;
        } else if (w[1] == "gone") {
            c->kind = Kind::WaitGone;
        } else {
            return "wait for what: screen, node or gone, not '" + w[1] + "'";
        }
        return {};
    }
    if (verb == "autoplay") {
        if (args != 1 || w[1] != "minigame") return "autoplay takes minigame";
        c->kind = Kind::AutoplayMiniGame;
        return {};
    }
    if (verb == "shot" || verb == "dump") {
        if (args != 1 || !isFileName(w[1])) return verb + " takes a NAME (no folders)";
        c->kind = verb == "shot" ? Kind::Shot : Kind::Dump;
        c->name = w[1];
        return {};
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

std::string InputScript::screenName(int id) {
    // An id that isn't in the table comes back as its digits, so the result is never empty.
    for (const auto& screen : kScreens)
        if (screen.id == id) return screen.name;
    return std::to_string(id);
}

std::optional<int> InputScript::screenByName(const std::string& name) {
    for (const auto& screen : kScreens)
        if (name == screen.name) return screen.id;
    return std::nullopt;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the numbers in messages match
        // those of the text.
        ++number;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        Command command;
        command.line = number;
        auto fail = [&](const std::string& message) {
            *error = "line " + std::to_string(number) + ": " + message;
            return std::nullopt;
        };
        // "at 2.5 tap 100 200" stores 2.5 and leaves "tap 100 200" for parseCommand. Asking for
        // three words makes sure a command word remains, since parseCommand reads w[0] unchecked.
        if (w[0] == "at") {
            if (w.size() < 3 || !toSeconds(w[1], &command.time))
                return fail("at takes a time in seconds and a command");
            command.timing = Timing::At;
            w.erase(w.begin(), w.begin() + 2);
        } else if (w[0][0] == '+') {
            if (w.size() < 2 || !toSeconds(w[0].substr(1), &command.time))
                return fail("+T takes a time in seconds and a command");
            command.timing = Timing::After;
            w.erase(w.begin());
        }
        const std::string message = parseCommand(w, &command);
        if (!message.empty()) return fail(message);
        script._commands.push_back(command);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parses to a script without commands and is not an
    // error.
    text << in.rdbuf();
    return parse(text.str(), error);
}

// The pointer leads into the script's own list, so it is valid only while the script exists and
// its list is unchanged; null means the script has no such command.
const InputScript::Command* InputScript::firstPictureOrDump() const {
    for (const Command& command : _commands)
        if (command.kind == Kind::Shot || command.kind == Kind::Dump) return &command;
    return nullptr;
}
