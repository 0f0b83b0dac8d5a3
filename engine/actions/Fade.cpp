#include "engine/actions/Fade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(builtIn(new FadeTo(duration, opacity), SteadyKind::FadeTo));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    const float value = std::lerp(static_cast<float>(_start), static_cast<float>(_end), t);
    _target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(builtIn(new FadeIn(duration), SteadyKind::FadeTo));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(builtIn(new FadeOut(duration), SteadyKind::FadeTo));
}

}  // namespace engine
