/*
 * Draws a layer as a solid rectangle by sending one untextured quad over its content size. The
 * creation colour is split into the node's colour and opacity, and drawing reads back the
 * displayed values, so fades and cascading from parents reach the quad.
 */
#include "engine/scene/LayerColor.h"

// The layer's listeners must be complete where this class's destructor is made.
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return create(color, Director::getInstance()->getWinSize().width,
                  Director::getInstance()->getWinSize().height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith(new LayerColor(), &LayerColor::initWithColor, color, Size(width, height));
}

bool LayerColor::initWithColor(const Color4B& color, const Size& size) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    // The director visits the scene even when no renderer is set, so null can arrive here.
    if (!renderer || getDisplayedOpacity() == 0) return;
    const Size& size = getContentSize();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // The corners run bottom-left, bottom-right, top-right, top-left.
    const Quad quad{Vertex{transform.apply(Vec2{0.0f, 0.0f}), color, {}},
                    Vertex{transform.apply(Vec2{size.width, 0.0f}), color, {}},
                    Vertex{transform.apply(Vec2{size.width, size.height}), color, {}},
                    Vertex{transform.apply(Vec2{0.0f, size.height}), color, {}}};
    renderer->drawQuad(nullptr, quad, BlendMode::Normal);
}

}  // namespace engine
