/*
 * Adds the sky to a parent node: the ground strip, then the cloud layers, then the stars. The
 * pieces don't depend on each other, so a picture that cannot be created is skipped and the rest
 * still go in.
 */
#include "minigames/miniBackdrop.h"

#include <string>

#include "engine/nodes/Sprite.h"
#include "minigames/miniFrameSprite.h"

namespace {

engine::Sprite* picture(engine::Node* parent, const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    // Without a slash, find gives npos and npos + 1 wraps to 0, so the whole name is kept.
    sprite->setName(miniFrameSprite::nodeName(file.substr(file.find('/') + 1)));
    parent->addChild(sprite, 0);
    return sprite;
}

}  // namespace

void miniBackdrop::add(engine::Node* parent, const engine::Size& view, const Look& look) {
    if (!parent) return;
    const float w = view.width, h = view.height;
    if (engine::Sprite* ground =
            picture(parent, "MiniGames/mini_bggrd_0" + std::to_string(look.ground) + ".png")) {
        ground->setPosition(w * 0.5f, h * 0.5f);
        ground->setScaleX(6.5f);
        // The strip is drawn short; it fills the view's height.
        ground->setScaleY(h / ground->getContentSize().height);
    }
    if (look.cloudsOnTop)
        if (engine::Sprite* clouds = picture(parent, "MiniGames/mini_bg_clouds.png")) {
            clouds->setAnchorPoint({0.5f, 1.0f});
            clouds->setPosition(w * 0.5f, h);
        }
    for (const float y : look.flippedClouds)
        if (engine::Sprite* clouds = picture(parent, "MiniGames/mini_bg_clouds.png")) {
            // The anchor puts the bottom edge on y; the flip turns only the picture.
            clouds->setAnchorPoint({0.5f, 0.0f});
            clouds->setFlippedY(true);
            clouds->setPosition(w * 0.5f, y);
        }
    if (!look.stars) return;
    if (engine::Sprite* stars = picture(parent, "MiniGames/mini_bg_stars_0.png")) {
        stars->setAnchorPoint({0.5f, 1.0f});
        // Only a negative value means the view's top; 0 is a real height.
        stars->setPosition(w * 0.5f, look.starsTop < 0 ? h : look.starsTop);
        // One factor for both axes: a 320-wide picture in a 640-wide view also doubles in height.
        stars->setScale(w / stars->getContentSize().width);
        stars->setOpacity(look.starsOpacity);
    }
}
