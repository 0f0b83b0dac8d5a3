#pragma once

#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

// Plays its actions one after the other; its duration is their sum. Runs of
// instant steps (call-backs, remove-self, show/hide) play back to back within
// one frame. Only finite actions fit: a repeat-forever is an `Action`, not a
// `FiniteTimeAction`, so putting one in a sequence does not compile.
class Sequence final : public CompositeAction {
public:
    // Null (logged) if any action is null. Sequences may nest.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

private:
    explicit Sequence(const std::vector<Part>& parts) : CompositeAction(parts) {}
};

}  // namespace engine
