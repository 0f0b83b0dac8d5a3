/*
 * Supplies the parts of a selection screen as static helpers that keep no state. Scale and
 * language are read from miniGameShared at the moment of each call, so the host has to set both
 * before a screen is created. The list selector calls addDimmedPanel, closeButton and
 * listenForBack while it is being built, and show once it is in the overlay.
 */
#include "minigames/miniGameSelection.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "minigames/miniGameShared.h"

// At scale 0.5 a visible area of 640 by 960 gives 1280 by 1920, which the overlay's own scale
// shrinks back to 640 by 960. The scale divides, so it must not be 0.
engine::Size miniGameSelection::viewSize() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = miniGameShared::getInstance()->getCurGameScale();
    return {visible.width / scale, visible.height / scale};
}

std::string miniGameSelection::iconFile(int id) {
    return engine::formatString("MiniGames/mini_ss_btn_%d.png", id + 1);
}

engine::Sprite* miniGameSelection::caption(int id) {
    // The base has no extension because getResNameML adds the ending for the language; the node
    // name leaves that ending out and so stays the same in every language.
    const std::string base = engine::formatString("MiniGames/mini_ss_btn_%d_title", id + 1);
    engine::Sprite* caption =
        engine::Sprite::create(miniGameShared::getInstance()->getResNameML(base));
    if (caption) caption->setName(engine::formatString("mini_ss_btn_%d_title", id + 1));
    return caption;
}

engine::MenuItemImage* miniGameSelection::closeButton(
    const engine::MenuItemImage::Callback& callback) {
    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "MiniGames/mini_btn_close.png", "MiniGames/mini_btn_close_on.png", callback);
    if (close) close->setName("mini_btn_close");
    return close;
}

void miniGameSelection::listenForBack(engine::Layer* layer, std::function<void()> pressed) {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [pressed = std::move(pressed)](int keyCode) {
        if (keyCode == engine::kKeyBack) pressed();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, layer);
}

engine::Sprite* miniGameSelection::addDimmedPanel(engine::Layer* layer, unsigned char dimOpacity) {
    const engine::Size view = viewSize();
    layer->addChild(engine::LayerColor::create({0, 0, 0, dimOpacity}, view.width, view.height), 0);
    engine::Sprite* panel = engine::Sprite::create("MiniGames/mini_ss_bgbox0.png");
    // The dimming is already on the layer here, so a caller that gets null gives up the whole
    // layer, as miniGameSelector::init does.
    if (!panel) return nullptr;
    panel->setName("mini_ss_bgbox0");
    panel->setPosition(view.width * 0.5f, view.height * 0.5f);
    layer->addChild(panel, 1);
    return panel;
}

void miniGameSelection::show(engine::Layer* layer, engine::Node* panel) {
    layer->setVisible(true);
    layer->setTouchEnabled(true);
    layer->setSwallowsTouches(true);
    // Growing from 0 past full size to 1.1 and back makes the pop.
    panel->setScale(0.0f);
    panel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.25f, 1.1f),
        engine::ScaleTo::create(0.05f, 1.0f),
    }));
}
