#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Delivers touches, key events and accelerometer readings to listeners bound
// to nodes ("scene-graph priority"): the front-most node in drawing order is
// asked first. Listeners whose node is off stage or paused are skipped.
// Adding, removing, enabling or disabling listeners during a dispatch is safe:
// a removed or disabled listener gets nothing more of that event, one added
// gets the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `listener` for `node` (retained until removed). Paused while
    // the node is off stage or paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Called by the node's destructor.
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    // Called by the node on exit/pause and enter/resume (not recursive).
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    bool hasListenersForTarget(const Node* node) const;

    // Touch phases for the one finger, at a position in design units.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);

    // Key events with engine key codes (the back key is 6).
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // Accelerometer reading in units of g.
    void dispatchAcceleration(double x, double y, double z, double timestamp);

private:
    struct Registration;
    struct TouchState;

    std::vector<Registration*> listenersInFrontToBackOrder(int kind) const;
    void compact();

    std::vector<Registration*> _registrations;
    TouchState* _touch = nullptr;
    int _dispatchDepth = 0;
};

}  // namespace engine
