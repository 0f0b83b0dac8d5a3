/*
 * Collects coloured rectangles in node space and turns them into untextured quads when drawn. The
 * list is kept between frames, so shapes stay until cleared, and the same list yields the bounds
 * that a clipping node cuts to.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createWith(new DrawNode(), &DrawNode::init);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    // The corners may come in any order: (10, 5) and (2, 9) give x 2, y 5, width 8 and height 4.
    const float x0 = std::min(origin.x, destination.x);
    const float y0 = std::min(origin.y, destination.y);
    const float x1 = std::max(origin.x, destination.x);
    const float y1 = std::max(origin.y, destination.y);
    _shapes.push_back({Rect{x0, y0, x1 - x0, y1 - y0}, color});
}

void DrawNode::clear() {
    _shapes.clear();
}

Rect DrawNode::getShapeBounds() const {
    if (_shapes.empty()) return {};
    // Starting from the first shape, not from a zero rectangle, keeps the point (0, 0) out of the
    // bounds unless a shape covers it.
    Rect bounds = _shapes.front().rect;
    for (const Shape& shape : _shapes)
        bounds = bounds.unionWith(shape.rect);
    return bounds;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Color3B& tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    for (const Shape& shape : _shapes) {
        // Multiplying before the integer division keeps precision and rounds down: 200 * 128 / 255
        // gives 100, and a tint of 255 leaves the channel unchanged.
        const Color4B color(static_cast<std::uint8_t>(shape.color.r * tint.r / 255),
                            static_cast<std::uint8_t>(shape.color.g * tint.g / 255),
                            static_cast<std::uint8_t>(shape.color.b * tint.b / 255),
                            static_cast<std::uint8_t>(shape.color.a * opacity / 255));
        const Rect& r = shape.rect;
        const Quad quad{Vertex{transform.apply(Vec2{r.getMinX(), r.getMinY()}), color, {}},
                        Vertex{transform.apply(Vec2{r.getMaxX(), r.getMinY()}), color, {}},
                        Vertex{transform.apply(Vec2{r.getMaxX(), r.getMaxY()}), color, {}},
                        Vertex{transform.apply(Vec2{r.getMinX(), r.getMaxY()}), color, {}}};
        renderer->drawQuad(nullptr, quad, BlendMode::Normal);
    }
}

}  // namespace engine
