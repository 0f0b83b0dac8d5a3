/*
 * Builds a textured quad from a rectangle in node space and one in texture pixels.
 */
#include "engine/text/GlyphQuad.h"

namespace engine {

Quad GlyphQuad::make(const AffineTransform& transform, const Rect& local, const Rect& source,
                     const Size& textureSize, const Color4B& color) {
    // Pixels become fractions of the texture: x = 32 in a width of 128 gives 0.25. Neither
    // dimension may be zero.
    const float u0 = source.getMinX() / textureSize.width;
    const float u1 = source.getMaxX() / textureSize.width;
    const float v0 = source.getMinY() / textureSize.height;
    const float v1 = source.getMaxY() / textureSize.height;
    // Texture rows run downwards, so the lower corners take v1.
    return Quad{{
        {transform.apply(Vec2(local.getMinX(), local.getMinY())), color, Vec2(u0, v1)},
        {transform.apply(Vec2(local.getMaxX(), local.getMinY())), color, Vec2(u1, v1)},
        {transform.apply(Vec2(local.getMaxX(), local.getMaxY())), color, Vec2(u1, v0)},
        {transform.apply(Vec2(local.getMinX(), local.getMaxY())), color, Vec2(u0, v0)},
    }};
}

}  // namespace engine
