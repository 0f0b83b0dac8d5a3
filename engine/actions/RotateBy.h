#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the node by `degrees` (clockwise-positive) from its rotation when the
// action starts; both halves of the rotation pair turn by the same amount.
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    // Takes the node's rotation pair as the start.
    void startWithTarget(Node* target) override;
    // Gives the node the rotation at progress `t`.
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), _degrees(degrees) {}

    float _degrees;
    float _startX = 0.0f;
    float _startY = 0.0f;
};

}  // namespace engine
