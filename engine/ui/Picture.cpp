/*
 * Resolves a picture name to a sprite frame and draws that frame stretched over a box. Lookup goes
 * to the frame cache, to an image file, or to one and then the other; the frame, name and source
 * are replaced together only once a frame is found. Drawing works in the picture's untrimmed
 * coordinates and scales them to the box before applying the node's transform.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

SpriteFrame* frameFromFile(const std::string& name) {
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    return texture ? SpriteFrame::createWithTexture(texture) : nullptr;
}

// An explicit source has no fallback: a Frame name missing from the cache is not tried as a file.
// Only Auto tries both, with the frame cache winning when a name exists in each.
SpriteFrame* resolve(const std::string& name, PictureSource source) {
    switch (source) {
        case PictureSource::Frame:
            return SpriteFrameCache::getInstance().findSpriteFrame(name);
        case PictureSource::File:
            return frameFromFile(name);
        case PictureSource::Auto:
            break;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name)) return frame;
    // A name that is not a frame must be a file; don't let the texture cache
    // log a miss the caller reports itself.
    return FileUtils::getInstance().isFileExist(name) ? frameFromFile(name) : nullptr;
}

}  // namespace

bool Picture::load(const std::string& name, PictureSource source, const std::string& owner) {
    if (name.empty()) {
        setFrame(nullptr);
        return true;
    }
    // Resolved into a local first, so a miss leaves all three members untouched.
    SpriteFrame* frame = resolve(name, source);
    if (!frame) {
        log("%s: picture %s not found; the old picture stays", owner.c_str(), name.c_str());
        return false;
    }
    _frame = frame;
    _name = name;
    _source = source;
    return true;
}

void Picture::setFrame(SpriteFrame* frame) {
    _frame = frame;
    // A frame given directly has no known name; keeping the old one would describe a picture no
    // longer shown.
    _name.clear();
    _source = PictureSource::Frame;
}

Size Picture::getSize() const {
    return _frame ? _frame->getOriginalSize() : Size{};
}

void Picture::draw(Renderer* renderer, const AffineTransform& transform, const Size& box,
                   const Color4B& color, bool flipX, bool flipY) const {
    if (!renderer || !_frame || color.a == 0) return;
    const Size original = _frame->getOriginalSize();
    // Also keeps the divisions below from dividing by zero.
    if (original.width <= 0.0f || original.height <= 0.0f) return;
    Quad quad;
    if (!_frame->localQuad(Rect{Vec2{}, original}, flipX, flipY, quad)) return;
    // For a 100x50 original in a 200x50 box, sx is 2 and sy is 1, so a corner at x = 10 moves to
    // 20. Trimmed margins therefore stretch along with the picture.
    const float sx = box.width / original.width;
    const float sy = box.height / original.height;
    for (Vertex& vertex : quad) {
        vertex.position = transform.apply(Vec2{vertex.position.x * sx, vertex.position.y * sy});
        vertex.color = color;
    }
    renderer->drawQuad(_frame->getTexture(), quad, BlendMode::Normal);
}

}  // namespace engine
