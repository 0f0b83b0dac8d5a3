/*
 * Draws a percentage-dependent part of a held sprite's frame as one quad. The setters clamp their
 * input and draw computes the region afresh from it, so a change shows at the next draw without a
 * rebuild step. The sprite supplies frame, flips and blend mode, while this node supplies
 * transform, colour and opacity.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite to show; not created");
        return nullptr;
    }
    ProgressTimer* bar = createWith(new ProgressTimer(), &ProgressTimer::init);
    if (!bar) return nullptr;
    bar->_sprite = sprite;
    bar->setAnchorPoint({0.5f, 0.5f});
    // The size is copied once: a later frame change on the sprite changes the picture drawn but
    // not this content size.
    bar->setContentSize(sprite->getContentSize());
    return bar;
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _changeRate = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    SpriteFrame* frame = _sprite->getSpriteFrame();
    if (!renderer || !frame || getDisplayedOpacity() == 0) return;
    const float progress = _percentage / 100.0f;
    // The shown fraction of each axis, placed around the midpoint.
    const float extentX = progress * _changeRate.x + (1.0f - _changeRate.x);
    const float extentY = progress * _changeRate.y + (1.0f - _changeRate.y);
    const Size& size = frame->getOriginalSize();
    // At 25 percent with rate (1, 0) and a 200 by 20 frame, the extents are 0.25 and 1. Midpoint x
    // 0 then shows x from 0 to 50, and midpoint x 0.5 shows 75 to 125.
    const Rect region{_midpoint.x * (1.0f - extentX) * size.width,
                      _midpoint.y * (1.0f - extentY) * size.height, extentX * size.width,
                      extentY * size.height};
    Quad quad;
    if (!frame->localQuad(region, _sprite->isFlippedX(), _sprite->isFlippedY(), quad)) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& vertex : quad) {
        vertex.position = transform.apply(vertex.position);
        vertex.color = color;
    }
    renderer->drawQuad(frame->getTexture(), quad, _sprite->getBlendMode());
}

}  // namespace engine
