#pragma once

#include "engine/actions/ChangeAction.h"

namespace engine {

// Turns the node by `degrees` (clockwise-positive) from its rotation when the
// action starts; both halves of the rotation pair turn by the same amount.
class RotateBy final : public ChangeAction {
public:
    static RotateBy* create(float duration, float degrees);

private:
    using ChangeAction::ChangeAction;
};

}  // namespace engine
