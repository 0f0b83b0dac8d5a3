#include "engine/actions/Scale.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(builtIn(new ScaleTo(duration, scaleX, scaleY), SteadyKind::ScaleTo));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    const float x = std::lerp(_startX, _endX, t);
    const float y = std::lerp(_startY, _endY, t);
    if (x == y) {
        _target->setScale(x);
    } else {
        _target->setScaleX(x);
        _target->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(builtIn(new ScaleBy(duration, factor), SteadyKind::ScaleTo));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factor;
    _endY = _startY * _factor;
}

}  // namespace engine
