/*
 * Steps one built-in change on copies: of() or ofPart() takes them, advance() moves them on, and
 * settle() must write them back before the actions step themselves again.
 */
#include "engine/actions/SteadyStep.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ChangeAction.h"

namespace engine {

SteadyStep::SteadyStep(ActionInterval* clock, ChangeAction* leaf)
    : _clock(clock),
      _leaf(leaf),
      _elapsed(clock->_elapsed),
      _duration(clock->_duration),
      _change(leaf->_change) {}

SteadyStep SteadyStep::of(ChangeAction* leaf) {
    return SteadyStep(leaf, leaf);
}

SteadyStep SteadyStep::ofPart(ActionInterval* clock, ChangeAction* leaf, double length,
                              double slack, double start, double end, double due) {
    SteadyStep step(clock, leaf);
    step._length = length;
    step._slack = slack;
    step._start = start;
    step._span = end - start;
    step._due = due;
    step._part = true;
    return step;
}

// The same arithmetic as ActionInterval::step and CompositeAction::update, so
// the values written are the ones the actions' own steps would write.
bool SteadyStep::advance(float dt, Node& target) {
    if (!_clock) return false;
    const double elapsed = _elapsed + dt;
    const float duration = _duration;
    // Refuses the frame that would reach the clock's end; nothing is written yet, so the action
    // can take the whole frame itself.
    if (!(duration > 0.0f && elapsed + ActionInterval::kTimeEpsilon < duration)) return false;
    float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    if (_part) {
        // Rounding to float can give 1 just before the end, and the composite treats exactly 1 as
        // its real end.
        if (t == 1.0f) return false;
        const double now = static_cast<double>(t) * _length;
        if (!(now + _slack < _due)) return false;
        // With length 4, a part from 1 to 3 and t = 0.5, now is 2 and the part's progress is 0.5.
        t = static_cast<float>((now - _start) / _span);
    }
    _elapsed = elapsed;
    _change.apply(target, t);
    return true;
}

void SteadyStep::settle() const {
    if (!_clock) return;
    _clock->_elapsed = _elapsed;
    _leaf->_change = _change;
}

}  // namespace engine
