#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

// Filled rectangles drawn in node space: a backdrop on screen, or the shape
// of a clipping node's stencil.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled rectangle between the corners `origin` and `destination`.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void clear();
    // The box holding every rectangle drawn, in node space (zero when empty).
    Rect getShapeBounds() const;

    // Queues the rectangles, tinted by the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    struct Shape {
        Rect rect;
        Color4B color;
    };
    std::vector<Shape> _shapes;
};

}  // namespace engine
