#pragma once

#include <cstdint>

namespace engine {

class ActionInterval;

// The built-in interval changes a steady step can apply without a virtual
// call (the exact classes their factories make).
enum class SteadyKind : std::uint8_t {
    None,
    MoveTo,
    MoveBy,
    JumpTo,
    JumpBy,
    ScaleTo,
    FadeTo,
    RotateBy,
    Delay
};

// The frame step of a running action while nothing but one built-in interval
// change is due: its clock (the interval the action steps) advances and the
// change gets its progress, computed exactly as the action itself would. The
// action manager keeps one per running action in its flat array and steps it
// in place of the action; on the first frame that would cross a boundary (a
// part ends or starts, the clock ends) it lets the action step itself and
// asks it for a new one.
class SteadyStep {
public:
    SteadyStep() = default;

    // The step of `leaf` run directly on its node.
    static SteadyStep of(ActionInterval* leaf);
    // The step of `leaf`, a part from `start` to `end` seconds of `clock`, a
    // composite `length` seconds long, until its clock passes `due` seconds.
    static SteadyStep ofPart(ActionInterval* clock, ActionInterval* leaf, double length,
                             double slack, double start, double end, double due);

    // Advances by `dt` and applies the change; false (nothing done) when this
    // frame needs the action's own step, or for the empty step.
    bool advance(float dt);

private:
    // The clock's time and duration are copied in, so a steady frame only
    // writes the clock: reading it would cost a cache miss per action.
    explicit SteadyStep(ActionInterval* clock, ActionInterval* leaf);

    ActionInterval* _clock = nullptr;
    ActionInterval* _leaf = nullptr;
    double _length = 0.0;
    double _slack = 0.0;
    double _start = 0.0;
    double _span = 0.0;
    double _due = 0.0;
    double _elapsed = 0.0;
    float _duration = 0.0f;
    bool _part = false;
};

}  // namespace engine
