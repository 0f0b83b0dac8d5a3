#pragma once

#include "engine/actions/CompositeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays its action `times` times in a row, restarting it for each pass (a
// frame animation starts again at frame 0, a relative move from where the
// node is). A frame that crosses the end of a pass finishes that pass exactly
// and starts the next with the time left over.
class Repeat final : public CompositeAction {
public:
    // Null (logged) for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

private:
    explicit Repeat(const std::vector<Part>& parts) : CompositeAction(parts) {}
};

// Restarts its action for ever, carrying the time past the end of each pass
// into the next. Its duration is infinite, so it is not a `FiniteTimeAction`:
// it can only run on a node directly, never inside a sequence, spawn, repeat
// or ease (that is refused when compiling). A call-back at the end of a
// sequence starts a loop instead. A pass that takes no time plays once per
// frame.
class RepeatForever final : public Action {
public:
    // Null (logged) for a null action.
    static RepeatForever* create(ActionInterval* action);

    // Starts the first pass.
    void startWithTarget(Node* target) override;
    // Stops the pass in progress.
    void stop() override;
    // Advances the pass in progress, starting new passes as the time runs on;
    // no new pass starts once the loop has been stopped from inside.
    void step(float dt) override;
    // Never: only stopping ends the loop.
    bool isDone() const override { return false; }
    // The pass's step: within a pass the loop only steps it.
    SteadyStep steadyStep() override { return _action->steadyStep(); }

private:
    explicit RepeatForever(ActionInterval* action) : _action(action) {}

    RefPtr<ActionInterval> _action;
};

}  // namespace engine
