/*
 * Builds fades as one change towards a target opacity; fade-in and fade-out only fix that target
 * at 255 and 0.
 */
#include "engine/actions/Fade.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

}  // namespace engine
