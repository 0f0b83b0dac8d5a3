/*
 * Builds scale actions around one change each; the uniform scale-to passes its scale for both axes
 * to the two-axis overload.
 */
#include "engine/actions/Scale.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, Change::scaleTo(scaleX, scaleY)));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(new ScaleBy(duration, Change::scaleBy(factor)));
}

}  // namespace engine
