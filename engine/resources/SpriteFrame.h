#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A picture inside a texture. Sheets trim transparent borders away, so a frame
// is the trimmed picture plus where it sat in the original (untrimmed) one; a
// sprite showing the frame has the original size. The frame retains its
// texture.
class SpriteFrame : public Ref {
public:
    // `rect`: the trimmed picture in texture pixels, origin at the image's
    // top-left corner, size upright. `rotated`: stored turned 90° clockwise,
    // so it covers rect.size.height × rect.size.width pixels of the texture
    // from rect.origin. `trimOffset`: the trimmed picture's bottom-left corner
    // inside the original picture (y up). Null (logged) without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& trimOffset, const Size& originalSize);
    // The whole texture, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getTrimOffset() const { return _trimOffset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // The part of the picture inside `region` (in the original picture's
    // space, after flipping), as a quad in that space with texture
    // coordinates; colours are left for the caller. False when nothing of the
    // trimmed picture lies inside `region`. Flipping mirrors the whole
    // original picture, trim included.
    bool localQuad(const Rect& region, bool flipX, bool flipY, Quad& out) const;

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& trimOffset,
                const Size& originalSize);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated;
    Vec2 _trimOffset;
    Size _originalSize;
};

}  // namespace engine
