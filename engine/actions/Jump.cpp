#include "engine/actions/Jump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

float jumpHeightAt(float t, float height, unsigned jumps) {
    const float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * hop * (1.0f - hop);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return autoreleased(builtIn(new JumpTo(duration, position, height, jumps), SteadyKind::JumpTo));
}

void JumpTo::update(float t) {
    _target->setPosition(pointAt(t) + Vec2{0.0f, jumpHeightAt(t, _height, _jumps)});
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return autoreleased(builtIn(new JumpBy(duration, delta, height, jumps), SteadyKind::JumpBy));
}

void JumpBy::update(float t) {
    placeAt(_delta * t + Vec2{0.0f, jumpHeightAt(t, _height, _jumps)});
}

}  // namespace engine
