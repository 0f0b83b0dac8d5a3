#pragma once

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with a solid colour over its content size, in the node's
// colour and opacity (both animate like any node's), e.g. the dimmed backdrop
// behind a dialog. It takes no touches unless switched on.
class LayerColor : public Layer {
public:
    // At the window size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    // Queues the rectangle.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, const Size& size);
};

}  // namespace engine
