/*
 * Shows one picture as a widget and keeps the content size in step with it while the size flag is
 * on. Replacing the picture or changing the flag ends in adaptSize, and draw stretches the picture
 * over whatever size results. The flips are only stored and take effect at the next draw.
 */
#include "engine/ui/ImageView.h"

#include "engine/nodes/Sprite.h"

namespace engine {

ImageView* ImageView::create() {
    return createWith(new ImageView(), &ImageView::init);
}

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    ImageView* image = create();
    // An empty name counts as a successful load, so it yields an empty view rather than null.
    if (image && !image->loadTexture(name, source)) return nullptr;
    return image;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::loadTexture(const std::string& name, PictureSource source) {
    const bool loaded = _picture.load(name, source, "ImageView " + getName());
    adaptSize();
    return loaded;
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    _picture.setFrame(frame);
    adaptSize();
}

// Carries over the frame and the flips only; the widget's size, tint and opacity are not passed
// on.
Sprite* ImageView::createSprite() const {
    if (_picture.isEmpty()) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrame(_picture.getFrame());
    if (!sprite) return nullptr;
    sprite->setFlippedX(_flippedX);
    sprite->setFlippedY(_flippedY);
    return sprite;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void ImageView::adaptSize() {
    // With an empty picture the last content size stays, since there is nothing to measure.
    if (isIgnoreContentAdaptWithSize() && !_picture.isEmpty()) setContentSize(_picture.getSize());
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    _picture.draw(renderer, transform, getContentSize(),
                  Color4B(getDisplayedColor(), getDisplayedOpacity()), _flippedX, _flippedY);
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    const auto* image = dynamic_cast<const ImageView*>(model);
    if (!image) return;
    _picture = image->_picture;
    _flippedX = image->_flippedX;
    _flippedY = image->_flippedY;
}

}  // namespace engine
