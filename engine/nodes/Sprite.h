#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A node that shows one sprite frame (a picture in a texture) at its original
// size, tinted by its displayed colour and opacity. Anchor (0.5, 0.5); colour
// and opacity do not cascade unless switched on; sprites may have children.
// Changing the frame or texture keeps anchor, flips, colour and opacity; the
// content size becomes the new picture's size. A sprite always reports the
// frame it shows, also after a texture swap.
class Sprite : public Node {
public:
    // An empty sprite: draws nothing until given a frame or texture.
    static Sprite* create();
    // From an image file (relative through the search paths, or absolute).
    // Null and a log line when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    // From a frame in the frame cache; null and a log line when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // Null (logged) when `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The whole texture; null (logged) when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);

    // Shows `frame` (null is ignored with a log line).
    void setSpriteFrame(SpriteFrame* frame);
    // Shows the cached frame `name`; when missing the old picture stays, a
    // line is logged and the result is false.
    bool setSpriteFrame(const std::string& name);
    // Shows the whole image of `filename` (through the texture cache); on
    // failure the old picture stays, a line is logged and the result is false.
    bool setTexture(const std::string& filename);
    // Shows the whole of `texture` (null is ignored with a log line).
    void setTexture(Texture2D* texture);

    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return _frame.get() == frame; }

    // Mirror the picture within the content rectangle; children are not
    // mirrored.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

    // Queues the picture as one quad.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    bool init() override;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
