#pragma once

#include "engine/actions/ChangeAction.h"

namespace engine {

// Scales the node from its scale when the action starts to the given one,
// uniformly or separately in x and y, landing on it exactly.
class ScaleTo final : public ChangeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

private:
    using ChangeAction::ChangeAction;
};

// Multiplies the node's scale (as it is when the action starts) by `factor`.
class ScaleBy final : public ChangeAction {
public:
    static ScaleBy* create(float duration, float factor);

private:
    using ChangeAction::ChangeAction;
};

}  // namespace engine
