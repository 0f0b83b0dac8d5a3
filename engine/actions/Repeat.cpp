/*
 * Repeats an action either as a fixed row of parts on a composite's clock or as an endless loop
 * restarting one interval.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!allPresent({action}, "Repeat")) return nullptr;
    const double length = action->getDuration();
    std::vector<Part> parts;
    parts.reserve(times);
    // All passes share the one action object; a length of 2 and 3 times give parts 0-2, 2-4 and
    // 4-6.
    for (unsigned pass = 0; pass < times; ++pass)
        parts.push_back(Part{action, pass * length, (pass + 1) * length});
    return autoreleased(new Repeat(parts));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: a null action was given; nothing created");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _action->startWithTarget(target);
}

void RepeatForever::stop() {
    _action->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _action->step(dt);
    while (_action->isDone() && !runningActionStopped()) {
        // Read before the restart below; the loop lets one long frame finish several short passes.
        const double overflow = std::max(0.0, _action->getElapsed() - _action->getDuration());
        _action->stop();
        _action->startWithTarget(_target);
        // A zero-length pass uses up no time, so looping on could restart it endlessly within this
        // frame.
        if (_action->getDuration() <= 0.0f) return;
        _action->step(static_cast<float>(overflow));
    }
}

}  // namespace engine
