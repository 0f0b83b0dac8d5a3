#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A widget that shows one picture, from a file or a frame. Its content size
// follows the picture unless the size was fixed (by the layout file or
// `ignoreContentAdaptWithSize(false)`), in which case the picture stretches
// over it. Touch off by default.
class ImageView : public Widget {
public:
    static ImageView* create();
    // Null and a log line when the picture is not found.
    static ImageView* create(const std::string& name, PictureSource source = PictureSource::Auto);

    // On failure the old picture stays, a line is logged and the result is
    // false.
    bool loadTexture(const std::string& name, PictureSource source = PictureSource::Auto);
    void setSpriteFrame(SpriteFrame* frame);
    const Picture& getPicture() const { return _picture; }
    // The frame of what it shows (texture + rectangle), null when empty.
    SpriteFrame* getSpriteFrame() const { return _picture.getFrame(); }
    // A new sprite showing the same picture; null when empty.
    Sprite* createSprite() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    // Queues the picture over the content rectangle.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ImageView() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSize();

    Picture _picture;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
