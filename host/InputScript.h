#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

// An input script for `doctor --input`: UTF-8 text, one command a line, "#"
// starts a comment. A line may begin with "at T" (game seconds since launch)
// or "+T" (seconds after the previous command finished); without either it
// runs right after the previous one. Positions are design units, y up. The
// format is described in docs/input-scripts.md.
class InputScript {
public:
    enum class Kind {
        TapAt,        // tap X Y
        TapNode,      // tap NAME|GLOB [touchable]
        Down,         // down X Y
        Move,         // move X Y
        Up,           // up X Y
        DragToPoint,  // drag NAME X Y FRAMES
        DragToNode,   // drag NAME NAME FRAMES
        Back,
        Background,
        Foreground,
        Tilt,              // tilt X Y Z
        WaitScreen,        // wait screen ID|NAME SECONDS
        WaitNode,          // wait node NAME SECONDS
        WaitGone,          // wait gone NAME SECONDS
        Shot,              // shot NAME
        Dump,              // dump NAME
        AutoplayMiniGame,  // autoplay minigame
        End,
    };
    enum class Timing { Next, At, After };

    struct Command {
        int line = 0;
        Timing timing = Timing::Next;
        double time = 0.0;  // for At and After
        Kind kind = Kind::End;
        std::string name;    // node name or pattern, picture or dump name
        std::string target;  // the node a drag ends on
        bool touchable = false;
        engine::Vec2 point;
        double tilt[3] = {0.0, 0.0, 0.0};
        int frames = 0;
        int screen = 0;        // WaitScreen: a screen id, or -1 for none
        double seconds = 0.0;  // how long a wait may take
    };

    // Parses `text`; on the first bad line returns nullopt with `error` set to
    // "line N: ...".
    static std::optional<InputScript> parse(const std::string& text, std::string* error);
    // Reads and parses the file; a missing file is an error too.
    static std::optional<InputScript> load(const std::string& path, std::string* error);

    // Names `wait screen` accepts, with their ids; "none" is no screen.
    static std::optional<int> screenByName(const std::string& name);
    // The name of a screen id, or its number for one without a name.
    static std::string screenName(int id);

    const std::vector<Command>& commands() const { return _commands; }
    // The first shot or dump, or null.
    const Command* firstPictureOrDump() const;

private:
    std::vector<Command> _commands;
};
