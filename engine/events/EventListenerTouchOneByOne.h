#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class Touch;

// Follows one touch at a time. Began is offered front-most listener first; a
// listener that claims the touch (began returns true) gets every later phase of
// it, wherever the finger goes and whatever becomes of its node's visibility.
// A claiming listener that swallows keeps the touch from the listeners behind.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    // Returns whether the touch is claimed. Without it nothing is claimed.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    // Released (the host decides between ended and cancelled).
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // Read after began returns, so began itself may change it.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool _swallowTouches = false;
};

}  // namespace engine
