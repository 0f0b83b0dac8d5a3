/*
 * Builds a turn as an interval action around Change::rotateBy.
 */
#include "engine/actions/RotateBy.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, Change::rotateBy(degrees)));
}

}  // namespace engine
