#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

// Key presses and releases with engine key codes (see KeyCode.h). Every
// enabled keyboard listener gets every key event, front-most first.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
