#include "engine/actions/SteadyStep.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Scale.h"

namespace engine {
namespace {

// The exact class's own update, called without dispatch.
void apply(ActionInterval* leaf, float t) {
    switch (leaf->getSteadyKind()) {
        case SteadyKind::MoveTo:
            static_cast<MoveTo*>(leaf)->MoveTo::update(t);
            return;
        case SteadyKind::MoveBy:
            static_cast<MoveBy*>(leaf)->MoveBy::update(t);
            return;
        case SteadyKind::JumpTo:
            static_cast<JumpTo*>(leaf)->JumpTo::update(t);
            return;
        case SteadyKind::JumpBy:
            static_cast<JumpBy*>(leaf)->JumpBy::update(t);
            return;
        case SteadyKind::ScaleTo:
            static_cast<ScaleTo*>(leaf)->ScaleTo::update(t);
            return;
        case SteadyKind::FadeTo:
            static_cast<FadeTo*>(leaf)->FadeTo::update(t);
            return;
        case SteadyKind::RotateBy:
            static_cast<RotateBy*>(leaf)->RotateBy::update(t);
            return;
        case SteadyKind::Delay:
        case SteadyKind::None:
            return;
    }
}

}  // namespace

SteadyStep::SteadyStep(ActionInterval* clock, ActionInterval* leaf)
    : _clock(clock), _leaf(leaf), _elapsed(clock->_elapsed), _duration(clock->_duration) {}

SteadyStep SteadyStep::of(ActionInterval* leaf) {
    return SteadyStep(leaf, leaf);
}

SteadyStep SteadyStep::ofPart(ActionInterval* clock, ActionInterval* leaf, double length,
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
bool SteadyStep::advance(float dt) {
    if (!_clock) return false;
    const double elapsed = _elapsed + dt;
    const float duration = _duration;
    if (!(duration > 0.0f && elapsed + ActionInterval::kTimeEpsilon < duration)) return false;
    float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    if (_part) {
        if (t == 1.0f) return false;
        const double now = static_cast<double>(t) * _length;
        if (!(now + _slack < _due)) return false;
        t = static_cast<float>((now - _start) / _span);
    }
    _elapsed = _clock->_elapsed = elapsed;
    apply(_leaf, t);
    return true;
}

}  // namespace engine
