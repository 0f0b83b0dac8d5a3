#pragma once

#include "engine/actions/Change.h"

namespace engine {

class ActionInterval;
class ChangeAction;
class Node;

// The frame step of a running action while nothing but one built-in change is
// due: the clock (the interval the action steps) advances and the change gets
// its progress, computed exactly as the action itself would. The action
// manager keeps one per running action in its flat array and steps it in
// place of the action. It works on its own copies of the clock's time and of
// the change, so a steady frame touches only this step and the node; before
// the action steps itself again (the first frame that would cross a boundary:
// a part ends or starts, the clock ends) the manager settles the copies back
// into the actions and asks for a new step.
class SteadyStep {
public:
    SteadyStep() = default;

    // The step of `leaf` run directly on its node.
    static SteadyStep of(ChangeAction* leaf);
    // The step of `leaf`, a part from `start` to `end` seconds of `clock`, a
    // composite `length` seconds long, until its clock passes `due` seconds.
    static SteadyStep ofPart(ActionInterval* clock, ChangeAction* leaf, double length, double slack,
                             double start, double end, double due);

    // Advances by `dt` and applies the change to `target`, the action's node;
    // false (nothing done) when this frame needs the action's own step, or for
    // the empty step.
    bool advance(float dt, Node& target);
    // Writes the copies back into the clock and the change's action.
    void settle() const;

private:
    SteadyStep(ActionInterval* clock, ChangeAction* leaf);

    ActionInterval* _clock = nullptr;
    ChangeAction* _leaf = nullptr;
    double _length = 0.0;
    double _slack = 0.0;
    double _start = 0.0;
    double _span = 0.0;
    double _due = 0.0;
    double _elapsed = 0.0;
    float _duration = 0.0f;
    bool _part = false;
    Change _change;
};

}  // namespace engine
