/*
 * Holds the target binding and the clock that concrete actions build on. Starting resets the
 * progress, each step turns time into a progress value, and `update` applies it.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    // `_originalTarget` stays set, as ActionManager::removeAction searches by it.
    _target = nullptr;
}

void Action::update(float) {}

ActionInterval::ActionInterval(float duration) {
    _duration = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _stepped = false;
}

void ActionInterval::step(float dt) {
    _stepped = true;
    _elapsed += dt;
    float t = 1.0f;
    // Uses the same epsilon as isDone, so the step that completes the action also passes t = 1. A
    // zero duration never reaches the division.
    if (_duration > 0.0f && _elapsed + kTimeEpsilon < _duration)
        t = static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
