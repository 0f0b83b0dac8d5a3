#pragma once

#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

// Plays its actions together, all from the same start. It lasts as long as the
// longest one; shorter ones finish early and hold their end values. Like a
// sequence, it only takes finite actions (no repeat-forever).
class Spawn final : public CompositeAction {
public:
    // Null (logged) if any action is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

private:
    explicit Spawn(const std::vector<Part>& parts) : CompositeAction(parts) {}
};

}  // namespace engine
