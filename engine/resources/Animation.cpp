/*
 * Builds the ordered frame list that an Animate steps through, either from ready frames or from
 * image files loaded through the texture cache.
 */
#include "engine/resources/Animation.h"

#include "engine/resources/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit) {
    Animation* animation = create();
    animation->_frames = frames;
    animation->_delayPerUnit = delayPerUnit;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null adds no slot, so neither the frame count nor the duration grows.
    if (frame) _frames.pushBack(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    // The list is left as it was, so the animation is one frame shorter.
    if (!texture) return false;  // logged by the cache
    _frames.pushBack(SpriteFrame::createWithTexture(texture));
    return true;
}

}  // namespace engine
