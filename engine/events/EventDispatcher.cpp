/*
 * Keeps listeners in registration order and, for a new touch, key or reading, works out afresh who
 * is in front by walking the running scene. Touch began offers the finger along that order and
 * records the claimants in _touch; moved, ended and cancelled skip the walk and go to those
 * claimants alone. Keys and accelerometer readings record nothing. Callbacks may remove or destroy
 * listeners and nodes, so each dispatch loops over retained copies and checks isActive again
 * before a call, and removal drops its references last.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

// The list is emptied while the members still exist, because the last release of a listener can
// run node destructors that call back into this dispatcher.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

bool EventDispatcher::isActive(const EventListener& listener) {
    return listener.isRegistered() && listener.isEnabled() && !listener.isPaused();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a listener needs both a listener and a node; ignored");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered; ignored");
        return;
    }
    listener->_node = node;
    // A node that has not come on stage yet may never have been paused through the dispatcher, so
    // isRunning is checked as well as _pausedTargets.
    listener->_paused = !node->isRunning() || _pausedTargets.contains(node);
    _listeners.emplace_back(listener);
}

template <typename Predicate>
void EventDispatcher::removeListenersIf(Predicate predicate) {
    // Every node's destructor comes here; most have no listeners.
    if (std::none_of(_listeners.begin(), _listeners.end(),
                     [&](const RefPtr<EventListener>& l) { return predicate(*l); }))
        return;
    // The references are dropped only once both lists are consistent again: a
    // listener's last release may free nodes whose destructors call back in.
    std::vector<RefPtr<EventListener>> removed;
    std::vector<RefPtr<EventListener>> kept;
    kept.reserve(_listeners.size());
    for (RefPtr<EventListener>& listener : _listeners) {
        if (predicate(*listener)) {
            // A null node marks the listener as unregistered, which the claim filter below and any
            // dispatch already under way rely on.
            listener->_node = nullptr;
            listener->_paused = false;
            removed.push_back(std::move(listener));
        } else {
            kept.push_back(std::move(listener));
        }
    }
    _listeners.swap(kept);

    std::vector<RefPtr<EventListenerTouchOneByOne>> droppedClaims;
    if (_touch) {
        auto& claimed = _touch->claimed;
        // Stable, so the surviving claims stay front-most first. The dropped ones move to a local
        // list that releases them on return, after claimed has been trimmed.
        auto firstDropped =
            std::stable_partition(claimed.begin(), claimed.end(),
                                  [](const auto& claim) { return claim->isRegistered(); });
        droppedClaims.assign(std::make_move_iterator(firstDropped),
                             std::make_move_iterator(claimed.end()));
        claimed.erase(firstDropped, claimed.end());
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    removeListenersIf([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    _pausedTargets.erase(node);
    removeListenersIf([node](const EventListener& l) { return l.getNode() == node; });
}

void EventDispatcher::removeAllEventListeners() {
    // The claims move to a local so that their references outlast the removal; no cancelled
    // callback is sent. A moved-from optional still holds a value, hence the reset.
    std::optional<TouchState> forgotten = std::move(_touch);
    _touch.reset();
    removeListenersIf([](const EventListener&) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    _pausedTargets.insert(node);
    for (const RefPtr<EventListener>& listener : _listeners)
        if (listener->getNode() == node) listener->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    _pausedTargets.erase(node);
    for (const RefPtr<EventListener>& listener : _listeners)
        if (listener->getNode() == node) listener->_paused = false;
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [node](const RefPtr<EventListener>& l) { return l->getNode() == node; });
}

// Groups the active listeners by node, then walks the running scene once. With children A (z -1),
// B (z 0) and C (z 1) under P, the walk collects A, P, B, C and the reversal gives C, B, P, A.
// Listeners whose node the walk does not reach are left out, and without a running scene the
// result is empty.
std::vector<EventDispatcher::Candidate> EventDispatcher::frontToBack(
    EventListener::Type type) const {
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    for (const RefPtr<EventListener>& listener : _listeners)
        if (listener->getType() == type && isActive(*listener))
            byNode[listener->getNode()].push_back(listener.get());

    std::vector<Candidate> order;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (byNode.empty() || !scene) return order;

    // Collected in drawing order (the latest listener of a node drawn last),
    // then reversed.
    auto collect = [&](auto& self, Node* node) -> void {
        const std::vector<Node*>& children = node->getChildren();
        std::size_t i = 0;
        // Relies on the children being sorted by z: the first one that is not negative ends the
        // part drawn behind the node.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, children[i]);
        if (auto it = byNode.find(node); it != byNode.end())
            for (EventListener* listener : it->second)
                order.push_back({listener, node});
        for (; i < children.size(); ++i)
            self(self, children[i]);
    };
    collect(collect, scene);
    std::reverse(order.begin(), order.end());
    return order;
}

// Callbacks are called through a copy of the std::function, so one that
// replaces or clears itself (or frees its listener) finishes safely.

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (_touch) {
        if (_touch->touch.getId() != id) return;  // one finger at a time
        // Copied because getLocation refers into _touch, which the cancel resets. Cancelling at
        // the last known position gives listeners a zero delta.
        const Vec2 last = _touch->touch.getLocation();
        dispatchTouchPhase(&EventListenerTouchOneByOne::onTouchCancelled, true, id, last);
    }
    const std::uint64_t serial = ++_touchSerial;
    _touch = TouchState{Touch(id, location), serial, {}};
    // Callbacks get a pointer to this local, which stays valid when one of them clears _touch.
    Touch touch = _touch->touch;
    for (const Candidate& candidate : frontToBack(EventListener::Type::TouchOneByOne)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(candidate.listener.get());
        if (!isActive(*listener)) continue;
        const auto began = listener->onTouchBegan;
        if (!began || !began(&touch)) continue;
        if (!_touch || _touch->serial != serial) return;  // everything was removed meanwhile
        // Began may have unregistered its own listener; that one records no claim, yet its swallow
        // flag still stops the touch.
        if (listener->isRegistered()) _touch->claimed.emplace_back(listener);
        if (listener->isSwallowTouches()) return;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchPhase(&EventListenerTouchOneByOne::onTouchMoved, false, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchPhase(&EventListenerTouchOneByOne::onTouchEnded, true, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchPhase(&EventListenerTouchOneByOne::onTouchCancelled, true, id, location);
}

void EventDispatcher::dispatchTouchPhase(TouchCallback EventListenerTouchOneByOne::*phase,
                                         bool releases, int id, const Vec2& location) {
    if (!_touch || _touch->touch.getId() != id) return;
    _touch->touch.moveTo(location);
    Touch touch = _touch->touch;
    // Copied since a callback that removes a listener edits _touch->claimed, and a release clears
    // _touch altogether.
    const std::vector<RefPtr<EventListenerTouchOneByOne>> claimed = _touch->claimed;
    if (releases) _touch.reset();  // the finger is up before anyone hears of it
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimed) {
        // An earlier callback in this loop may have removed, disabled or paused this one.
        if (!isActive(*listener)) continue;
        const RefPtr<Node> node(listener->getNode());
        const TouchCallback callback = (*listener).*phase;
        if (callback) callback(&touch);
    }
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    dispatchKey(&EventListenerKeyboard::onKeyPressed, keyCode);
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    dispatchKey(&EventListenerKeyboard::onKeyReleased, keyCode);
}

void EventDispatcher::dispatchKey(KeyCallback EventListenerKeyboard::*phase, int keyCode) {
    for (const Candidate& candidate : frontToBack(EventListener::Type::Keyboard)) {
        auto& listener = static_cast<EventListenerKeyboard&>(*candidate.listener);
        // The list was built before the first callback, so a listener switched off since then is
        // caught here.
        if (!isActive(listener)) continue;
        const KeyCallback callback = listener.*phase;
        if (callback) callback(keyCode);
    }
}

void EventDispatcher::dispatchAcceleration(double x, double y, double z, double timestamp) {
    for (const Candidate& candidate : frontToBack(EventListener::Type::Acceleration)) {
        auto& listener = static_cast<EventListenerAcceleration&>(*candidate.listener);
        if (!isActive(listener)) continue;
        const auto callback = listener.onAcceleration;
        if (callback) callback(x, y, z, timestamp);
    }
}

}  // namespace engine
