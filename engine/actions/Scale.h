#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales the node from its scale when the action starts to the given one,
// uniformly or separately in x and y, landing on it exactly.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    // Takes the node's scale as the start.
    void startWithTarget(Node* target) override;
    // Gives the node the scale at progress `t`.
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}

    float _startX = 1.0f;
    float _startY = 1.0f;
    float _endX;
    float _endY;
};

// Multiplies the node's scale (as it is when the action starts) by `factor`.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);

    // Takes the node's scale as the start; the end is start x factor.
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factor) : ScaleTo(duration, factor, factor), _factor(factor) {}

    float _factor;
};

}  // namespace engine
