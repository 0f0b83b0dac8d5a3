#include "engine/actions/Move.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(builtIn(new MoveTo(duration, position), SteadyKind::MoveTo));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

Vec2 MoveTo::pointAt(float t) const {
    return {std::lerp(_start.x, _end.x, t), std::lerp(_start.y, _end.y, t)};
}

void MoveTo::update(float t) {
    _target->setPosition(pointAt(t));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(builtIn(new MoveBy(duration, delta), SteadyKind::MoveBy));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _written = target->getPosition();
}

void MoveBy::placeAt(const Vec2& offset) {
    // When nothing else moved the node this adds exactly zero, so the end
    // lands on start + delta with no error carried from earlier steps.
    _start += _target->getPosition() - _written;
    _target->setPosition(_start + offset);
    // Read back rather than assume: a node may adjust what it is given.
    _written = _target->getPosition();
}

void MoveBy::update(float t) {
    placeAt(_delta * t);
}

}  // namespace engine
