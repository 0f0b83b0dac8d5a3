/*
 * Builds straight moves; the absolute and relative forms differ only in the Change they are given.
 */
#include "engine/actions/Move.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, Change::moveTo(position)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, Change::moveBy(delta)));
}

}  // namespace engine
