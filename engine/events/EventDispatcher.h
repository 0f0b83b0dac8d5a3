#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;

// Delivers touches, key events and accelerometer readings to listeners bound
// to nodes ("scene-graph priority"): the front-most node in drawing order of
// the running scene is asked first (children before their parent, except
// children with negative z, which are behind it; a later or higher sibling
// before an earlier or lower one), and of several listeners on one node the
// latest registered. Listeners whose node is off stage or paused, and disabled
// listeners, are skipped. Visibility is the listener owner's business.
//
// Adding, removing, enabling or disabling listeners during a dispatch is safe:
// a removed or disabled listener gets nothing more of that event, one added or
// enabled gets the next event. A callback may remove or destroy its own node:
// the listener and its node are kept alive until the callback returns.
//
// Touch follows one finger: the first that comes down; others are ignored
// until it is released.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `listener` for `node` (retained until removed). A listener is
    // registered for one node at a time; a second registration is refused.
    // Paused while the node is off stage or paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Also drops any claim the listener holds on the current touch.
    void removeEventListener(EventListener* listener);
    // Called by the node's destructor: only compares the pointer, and forgets
    // whether the node was paused.
    void removeEventListenersForTarget(const Node* node);
    // Removes everything and forgets the finger that is down.
    void removeAllEventListeners();
    // Called by the node on exit/pause and enter/resume (not recursive).
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);
    bool hasListenersForTarget(const Node* node) const;

    // Touch phases for the one finger, at a position in design units. Began
    // again with the id of the finger that is down means its release was lost:
    // that touch is cancelled first. Ended and cancelled both release it.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);

    // Key events with engine key codes (KeyCode.h). Nothing swallows them.
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // Accelerometer reading in units of g; `timestamp` in seconds.
    void dispatchAcceleration(double x, double y, double z, double timestamp);

private:
    // A listener about to be called, with its node held alive.
    struct Candidate {
        RefPtr<EventListener> listener;
        RefPtr<Node> node;
    };
    struct TouchState {
        Touch touch;
        std::uint64_t serial;  // tells a touch from a later one with the same id
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;  // front-most first
    };
    using TouchCallback = std::function<void(Touch*)>;
    using KeyCallback = std::function<void(int)>;

    static bool isActive(const EventListener& listener);
    // The active listeners of `type` in the running scene, front-most first.
    std::vector<Candidate> frontToBack(EventListener::Type type) const;
    template <typename Predicate>
    void removeListenersIf(Predicate predicate);
    // Moved, ended or cancelled, to the listeners that claimed the touch.
    void dispatchTouchPhase(TouchCallback EventListenerTouchOneByOne::*phase, bool releases, int id,
                            const Vec2& location);
    void dispatchKey(KeyCallback EventListenerKeyboard::*phase, int keyCode);

    std::vector<RefPtr<EventListener>> _listeners;  // in order of registration
    // Nodes off stage or paused; kept for listeners registered later.
    std::unordered_set<const Node*> _pausedTargets;
    std::optional<TouchState> _touch;
    std::uint64_t _touchSerial = 0;
};

}  // namespace engine
