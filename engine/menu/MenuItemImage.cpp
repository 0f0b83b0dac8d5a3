/*
 * Builds a menu button from two or three child sprites and keeps exactly one of them visible.
 * Creation loads and attaches the pictures; after that each state change only updates two flags
 * and calls showState, which picks the picture from them. Activation runs the callback and leaves
 * the flags alone.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& pressedFile,
                                     const Callback& callback) {
    return create(normalFile, pressedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& pressedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    Sprite* normal = Sprite::create(normalFile);
    Sprite* pressed = Sprite::create(pressedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    // The disabled picture counts as missing only when a file was named for it, so an empty name
    // still gives a working item.
    if (!normal || !pressed || (!disabledFile.empty() && !disabled)) {
        log("MenuItemImage: can't load its pictures (%s, %s, %s)", normalFile.c_str(),
            pressedFile.c_str(), disabledFile.c_str());
        return nullptr;
    }
    auto* item = new MenuItemImage();
    item->init();
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setCascadeColorEnabled(true);
    item->setCascadeOpacityEnabled(true);
    item->setContentSize(normal->getContentSize());
    // All pictures share the item's origin, so they overlap; one larger than the normal picture
    // extends past the content size.
    for (Sprite* picture : {normal, pressed, disabled}) {
        if (!picture) continue;
        picture->setAnchorPoint(Vec2(0.0f, 0.0f));
        picture->setPosition(0.0f, 0.0f);
        item->addChild(picture);
    }
    item->_normal = normal;
    item->_pressed = pressed;
    item->_disabled = disabled;
    item->_callback = callback;
    item->showState();
    return autoreleased(item);
}

void MenuItemImage::setEnabled(bool enabled) {
    _enabled = enabled;
    // Dropping the press here means an item disabled while held shows its normal picture, not the
    // pressed one, when enabled again.
    if (!enabled) _selected = false;
    showState();
}

void MenuItemImage::selected() {
    if (!_enabled) return;
    _selected = true;
    showState();
}

void MenuItemImage::unselected() {
    _selected = false;
    showState();
}

void MenuItemImage::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove the item from its parent; this reference keeps it alive until the
    // call returns.
    RefPtr<MenuItemImage> keepAlive(this);
    const Callback callback = _callback;  // the callback may replace itself
    callback(this);
}

void MenuItemImage::showState() {
    Sprite* shown = _normal;
    // Disabled wins over selected; with no disabled picture, both tests fail and the normal one
    // stays.
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _selected)
        shown = _pressed;
    for (Sprite* picture : {_normal, _pressed, _disabled})
        if (picture) picture->setVisible(picture == shown);
}

}  // namespace engine
