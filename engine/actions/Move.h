#pragma once

#include "engine/actions/ChangeAction.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the node in a straight line from where it is when the move starts to
// `position`, landing on it exactly.
class MoveTo final : public ChangeAction {
public:
    static MoveTo* create(float duration, const Vec2& position);

private:
    using ChangeAction::ChangeAction;
};

// Moves the node by `delta` over the duration. The move is relative to where
// the node is at each step: whatever else moved the node between steps (a
// direct set, another move) is kept, and back-and-forth loops of equal and
// opposite moves do not drift.
class MoveBy final : public ChangeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

private:
    using ChangeAction::ChangeAction;
};

}  // namespace engine
