#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture2D;

// How a quad's pixels combine with what is already drawn. Colours are straight
// (not premultiplied) alpha.
enum class BlendMode : std::uint8_t {
    Normal,    // src × alpha + dst × (1 − alpha)
    Additive,  // src × alpha + dst
};

// One corner of a quad: a world position in design units (origin bottom-left,
// y up), the modulation colour (displayed colour × displayed opacity) and the
// texture coordinate in [0, 1] (origin at the image's top-left corner).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Four corners drawn as the triangles 0-1-2 and 2-3-0; by convention
// bottom-left, bottom-right, top-right, top-left of the picture.
using Quad = std::array<Vertex, 4>;

// Called with (success, path) on the main thread once a capture is written.
using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

// Draws one frame of the scene graph into a backend's target. All geometry is
// given in world (design) units; the backend maps the design area into its
// letter-boxed viewport (the director's) and turns y up into y down.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame: clears the whole target to black (the letterbox bars stay
    // black) and resets the clip to the design area.
    virtual void beginFrame() = 0;
    // Ends the frame: flushes pending geometry, writes requested captures, then
    // presents or keeps the image.
    virtual void endFrame() = 0;

    // Queues one quad; `texture` null draws the vertex colours alone (solid
    // fills). Consecutive quads with the same texture and blend go to the
    // backend together, so callers need not batch.
    virtual void drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) = 0;

    // Restricts drawing to the axis-aligned world rectangle, intersected with
    // the current clip (nested clips intersect). Every push needs its pop.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    // Restores the clip in force before the matching push.
    virtual void popClipRect() = 0;

    // Asks for the design area of the next completed frame (without letterbox
    // bars, at the backend's pixel size) to be saved to `fullPath`: PNG when
    // the name ends in ".png", JPG otherwise. `callback` runs on the main
    // thread after that frame, with false when anything failed.
    virtual void requestCapture(const std::string& fullPath, CaptureCallback callback) = 0;

    // The target's size in pixels (what the host gives the director as the
    // frame size).
    virtual Size getOutputSize() const = 0;
};

}  // namespace engine
