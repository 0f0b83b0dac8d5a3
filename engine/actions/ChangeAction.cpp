/*
 * Forwards the interval's start and progress to one Change held by value.
 */
#include "engine/actions/ChangeAction.h"

namespace engine {

ChangeAction::ChangeAction(float duration, const Change& change)
    : ActionInterval(duration), _change(change) {
    // CompositeAction::steadyStep relies on a kind other than None before it casts a part to
    // ChangeAction.
    _steadyKind = change.kind();
}

void ChangeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _change.start(*target);
}

void ChangeAction::update(float t) {
    _change.apply(*_target, t);
}

}  // namespace engine
