#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Change.h"

namespace engine {

// An interval action whose whole effect is one built-in change (a move, a
// jump, a scale, a fade, a turn, a wait). Its start and update are the
// change's and final, so the action manager may step a copy of the change in
// the action's place.
class ChangeAction : public ActionInterval {
public:
    // Takes the node's present values as the change's start.
    void startWithTarget(Node* target) final;
    // Applies the change at progress `t`.
    void update(float t) final;
    // The step of this action run directly on its node.
    SteadyStep steadyStep() final { return SteadyStep::of(this); }

protected:
    ChangeAction(float duration, const Change& change);

private:
    friend class SteadyStep;

    Change _change;
};

}  // namespace engine
