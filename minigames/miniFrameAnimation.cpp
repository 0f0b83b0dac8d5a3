/*
 * Looks up numbered frames in the sprite frame cache and joins those it finds into one animation.
 */
#include "minigames/miniFrameAnimation.h"

#include "engine/base/Log.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrameCache.h"

engine::Animation* miniFrameAnimation::create(const std::string& stem, int frames, float delay) {
    engine::RefVector<engine::SpriteFrame> found;
    // With 3 frames the names end in 0, 1 and 2; if 1 is missing, 0 and 2 follow each other
    // directly and the loop is shorter.
    for (int i = 0; i < frames; ++i) {
        const std::string name = stem + std::to_string(i) + ".png";
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().findSpriteFrame(name))
            found.pushBack(frame);
        else
            engine::log("miniFrameAnimation: no frame %s", name.c_str());
    }
    if (found.empty()) return nullptr;
    return engine::Animation::createWithSpriteFrames(found, delay);
}
