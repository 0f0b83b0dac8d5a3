#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(builtIn(new RotateBy(duration, degrees), SteadyKind::RotateBy));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    const float turn = _degrees * t;
    if (_startX == _startY) {
        _target->setRotation(_startX + turn);
    } else {
        _target->setRotationSkewX(_startX + turn);
        _target->setRotationSkewY(_startY + turn);
    }
}

}  // namespace engine
