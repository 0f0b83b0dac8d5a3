/*
 * Finds sheet frames by name and builds or updates sprites with them, logging a missing frame
 * either way.
 */
#include "minigames/miniFrameSprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"

engine::Sprite* miniFrameSprite::create(const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    engine::Sprite* sprite = found ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
    if (!sprite) {
        engine::log("miniFrameSprite: no frame %s; an empty piece stands in", frame.c_str());
        sprite = engine::Sprite::create();
    }
    // Still null if the empty sprite could not be made either, so callers check the result.
    if (sprite) sprite->setName(nodeName(frame));
    return sprite;
}

void miniFrameSprite::setFrame(engine::Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    if (!found) {
        engine::log("miniFrameSprite: no frame %s; the picture stays", frame.c_str());
        return;
    }
    // Only the picture changes; a caller that wants the node's name to match sets it too.
    sprite->setSpriteFrame(found);
}

std::string miniFrameSprite::nodeName(const std::string& frame) {
    return frame.ends_with(".png") ? frame.substr(0, frame.size() - 4) : frame;
}
