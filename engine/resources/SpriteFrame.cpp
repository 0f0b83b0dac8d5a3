/*
 * Describes a trimmed picture within a texture and works out the quad that draws part of it. The
 * factories refuse a null texture, which the quad code relies on when it reads the texture's size.
 * That code undoes the flip on the requested region, clips it to the trimmed picture, then derives
 * positions and texture coordinates from the same four corners.
 */
#include "engine/resources/SpriteFrame.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& trimOffset,
                         const Size& originalSize)
    : _texture(texture),
      _rect(rect),
      _rotated(rotated),
      _trimOffset(trimOffset),
      _originalSize(originalSize) {}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& trimOffset, const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: a frame needs a texture");
        return nullptr;
    }
    return autoreleased(new SpriteFrame(texture, rect, rotated, trimOffset, originalSize));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log("SpriteFrame: a frame needs a texture");
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return create(texture, Rect{Vec2{}, size}, false, Vec2{}, size);
}

bool SpriteFrame::localQuad(const Rect& region, bool flipX, bool flipY, Quad& out) const {
    const float width = _originalSize.width;
    const float height = _originalSize.height;
    // The region in the unflipped picture.
    const float rx0 = flipX ? width - region.getMaxX() : region.getMinX();
    // Mirroring swaps the edges, so the smaller coordinate stays first: in a picture 100 wide, a
    // flipped region from 10 to 30 becomes 70 to 90.
    const float rx1 = flipX ? width - region.getMinX() : region.getMaxX();
    const float ry0 = flipY ? height - region.getMaxY() : region.getMinY();
    const float ry1 = flipY ? height - region.getMinY() : region.getMaxY();

    const float trimW = _rect.size.width;
    const float trimH = _rect.size.height;
    const float x0 = std::max(rx0, _trimOffset.x);
    const float x1 = std::min(rx1, _trimOffset.x + trimW);
    const float y0 = std::max(ry0, _trimOffset.y);
    const float y1 = std::min(ry1, _trimOffset.y + trimH);
    // Areas that only touch count as no overlap, and `out` is left unwritten.
    if (x1 <= x0 || y1 <= y0) return false;

    const float texW = static_cast<float>(_texture->getPixelsWide());
    const float texH = static_cast<float>(_texture->getPixelsHigh());
    // A point of the picture (y up) to its texel, counted from the image's
    // top-left corner.
    auto texCoord = [&](float x, float y) {
        const float right = x - _trimOffset.x;
        const float down = trimH - (y - _trimOffset.y);
        // A rotated picture lies turned clockwise: its left edge runs along
        // the stored region's top, its top edge along the region's right.
        const float px = _rect.origin.x + (_rotated ? trimH - down : right);
        // For a 40 × 20 picture stored rotated at (100, 50), the top-left corner lies at (120, 50)
        // and the bottom-left at (100, 50).
        const float py = _rect.origin.y + (_rotated ? right : down);
        return Vec2{px / texW, py / texH};
    };
    // Puts a corner back into flipped space. Only positions are mirrored; texture coordinates use
    // the unflipped corner, and that is what makes the image appear flipped.
    auto place = [&](float x, float y) {
        return Vec2{flipX ? width - x : x, flipY ? height - y : y};
    };
    // Bottom-left, bottom-right, top-right, top-left of the unflipped picture. A flip on one axis
    // alone therefore reverses the winding of the positions.
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)].position = place(corners[i].x, corners[i].y);
        out[static_cast<std::size_t>(i)].texCoord = texCoord(corners[i].x, corners[i].y);
    }
    return true;
}

}  // namespace engine
