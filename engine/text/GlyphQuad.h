#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/Renderer.h"

namespace engine {

// The quad that shows one rectangle of a texture (a glyph cell) at a
// rectangle of a label's own space.
class GlyphQuad {
public:
    // `local`: where the glyph sits in the node's space (y up). `source`: the
    // glyph in texture pixels (origin top-left) of a texture `textureSize`
    // big. `transform`: the node's world transform.
    static Quad make(const AffineTransform& transform, const Rect& local, const Rect& source,
                     const Size& textureSize, const Color4B& color);
};

}  // namespace engine
