#pragma once

#include <functional>

namespace engine {
class Widget;
}

// What a screen does with a pressed button: the button's running actions
// stop, its touch goes off, it plays one of the shared rebounds, and when the
// rebound ends its touch comes back on and the work runs. A second press
// during the rebound goes nowhere; a button freed during it does nothing more.
//     if (name == "Button_Play" && type == 2) ButtonPress::play(widget, [] { ... });
class ButtonPress {
public:
    enum class Rebound {
        Uniform,  // QFGameShared::createReboundAnimate
        Squash,   // QFGameShared::createRebound2Animate
    };

    static void play(engine::Widget* button, std::function<void()> work,
                     Rebound rebound = Rebound::Uniform);
};
