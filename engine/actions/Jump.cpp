/*
 * Computes the hop curve and wraps jump changes in autoreleased actions.
 */
#include "engine/actions/Jump.h"

#include <cmath>

namespace engine {

float jumpHeightAt(float t, float height, unsigned jumps) {
    // The fraction of the current hop: t = 0.75 with 2 jumps gives 0.5, the peak, where 4 * 0.5 *
    // 0.5 leaves exactly the height.
    const float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * hop * (1.0f - hop);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return autoreleased(new JumpTo(duration, Change::jumpTo(position, height, jumps)));
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, Change::jumpBy(delta, height, jumps)));
}

}  // namespace engine
