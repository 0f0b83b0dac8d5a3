/*
 * Draws a panel's background and, when clipping is on, wraps the whole visit in a clip rectangle.
 * The colour fill is queued first and the picture after it, both tinted by the displayed colour
 * and opacity.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout* Layout::create() {
    return createWith(new Layout(), &Layout::init);
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backgroundColor = color;
    _colorType = BackGroundColorType::Solid;
}

bool Layout::setBackGroundImage(const std::string& name, PictureSource source) {
    return _backgroundImage.load(name, source, "Layout " + getName());
}

void Layout::removeBackGroundImage() {
    _backgroundImage.setFrame(nullptr);
}

// The clip is axis-aligned, so a rotated panel clips to its bounding box: a 100x100 panel turned
// by 45 degrees gives a box about 141 on each side.
Rect Layout::getClippingRect() const {
    return getNodeToWorldTransform().apply(Rect(Vec2(), getContentSize()));
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // An invisible panel takes the plain path, so no clip is pushed for it.
    if (!_clipping || !renderer || !isVisible()) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // The push and pop must stay paired around Widget::visit, or the clip would leak onto nodes
    // drawn later. The base call still takes the parent's transform; the world transform here
    // serves the clip alone.
    renderer->pushClipRect(world.apply(Rect(Vec2(), getContentSize())));
    Widget::visit(renderer, parentTransform);
    renderer->popClipRect();
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Color3B& tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const Size& size = getContentSize();
    if (_colorType == BackGroundColorType::Solid) {
        // Each product is computed as an int and divided by 255, so it fits a byte again: 200
        // under a tint of 128 gives 100. The background's own opacity scales this fill only, not
        // the picture.
        const Color4B fill(static_cast<std::uint8_t>(_backgroundColor.r * tint.r / 255),
                           static_cast<std::uint8_t>(_backgroundColor.g * tint.g / 255),
                           static_cast<std::uint8_t>(_backgroundColor.b * tint.b / 255),
                           static_cast<std::uint8_t>(_backgroundOpacity * opacity / 255));
        if (fill.a > 0) {
            const Vec2 corners[4] = {
                {0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
            Quad quad;
            for (int i = 0; i < 4; ++i)
                quad[i] = Vertex{transform.apply(corners[i]), fill, Vec2()};
            renderer->drawQuad(nullptr, quad, BlendMode::Normal);
        }
    }
    _backgroundImage.draw(renderer, transform, size, Color4B(tint, opacity));
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* panel = dynamic_cast<const Layout*>(model);
    if (!panel) return;
    _colorType = panel->_colorType;
    _backgroundColor = panel->_backgroundColor;
    _backgroundOpacity = panel->_backgroundOpacity;
    _backgroundImage = panel->_backgroundImage;
    // Goes through the virtual setter so that a subclass overriding it also sees the copied value.
    setClippingEnabled(panel->_clipping);
}

}  // namespace engine
