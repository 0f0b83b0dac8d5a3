/*
 * Shows a sprite frame as a single tinted quad. The factories that take a source funnel through
 * createWithSpriteFrame, and a whole texture is first wrapped in a frame, so drawing deals with
 * frames alone. Picture changes end in the pointer form of setSpriteFrame, which keeps frame and
 * content size in step. A failed lookup returns before that point and leaves the current frame
 * untouched.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Sprite* Sprite::create() {
    return createWith(new Sprite(), &Sprite::init);
}

Sprite* Sprite::create(const std::string& filename) {
    // A failed load reaches createWithTexture as null, which logs it and returns null.
    return createWithTexture(TextureCache::getInstance().addImage(filename));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no frame to show; not created");
        return nullptr;
    }
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture to show; not created");
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite %s: null frame ignored", getName().c_str());
        return;
    }
    _frame = frame;
    // draw asks the frame for a region of this same original size, so the content size has to
    // change together with the frame.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name);
    if (!frame) {
        log("Sprite %s: frame %s not found; the old picture stays", getName().c_str(),
            name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        log("Sprite %s: image %s not loaded; the old picture stays", getName().c_str(),
            filename.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite %s: null texture ignored", getName().c_str());
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !_frame || getDisplayedOpacity() == 0) return;
    Quad quad;
    // The region is the whole original size; a false result means there is no quad to queue.
    if (!_frame->localQuad(Rect{Vec2{}, _frame->getOriginalSize()}, _flippedX, _flippedY, quad))
        return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& vertex : quad) {
        // The quad arrives in node space, so each corner is transformed here before it is queued.
        vertex.position = transform.apply(vertex.position);
        vertex.color = color;
    }
    renderer->drawQuad(_frame->getTexture(), quad, _blend);
}

}  // namespace engine
