#pragma once

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

// Base of the listeners the event dispatcher delivers to. A listener is
// registered for one node at a time; the dispatcher sets its node and its
// paused state (paused while the node is off stage or paused).
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Acceleration };

    Type getType() const { return _type; }

    // A disabled listener stays registered but gets nothing until enabled
    // again; enabling it during a dispatch takes effect from the next event.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The node it is registered for; null while not registered (never
    // registered, removed, or its node was destroyed).
    Node* getNode() const { return _node; }
    bool isRegistered() const { return _node != nullptr; }
    bool isPaused() const { return _paused; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    Node* _node = nullptr;  // not retained: the node's destructor unregisters us
    bool _enabled = true;
    bool _paused = false;
};

}  // namespace engine
