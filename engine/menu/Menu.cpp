/*
 * Routes a touch to the menu item under it. init ties a listener to this node, and its callbacks
 * find an item with itemAt and hand it to select, the one place that changes `_selected` and pairs
 * selected() with unselected().
 */
#include "engine/menu/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
    return createWith(new Menu(), &Menu::init);
}

bool Menu::init() {
    if (!Node::init()) return false;
    Director* director = Director::getInstance();
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setContentSize(director->getVisibleSize());
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItemImage* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Goes backwards so that, where items overlap, the later child wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space accounts for its position, scale and rotation.
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& size = item->getContentSize();
        if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItemImage* item) {
    // Moves within one item end here, so its picture is not switched again.
    if (item == _selected.get()) return;
    if (_selected) _selected->unselected();
    _selected = item;
    if (_selected) _selected->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // One finger at a time: a selection left from a touch that never ended
    // (its release went elsewhere) is dropped.
    select(nullptr);
    if (!isShownOnScreen()) return false;
    MenuItemImage* item = itemAt(touch->getLocation());
    if (!item) return false;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // Sliding onto another item selects that one instead; off every item this selects null.
    select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    // Holds a reference of its own, since select(nullptr) drops the menu's and the item must last
    // through activate().
    RefPtr<MenuItemImage> item = _selected;
    // Tested again at the lifting point, because the item may have been hidden or disabled since
    // the last move.
    const bool onItem = item && itemAt(touch->getLocation()) == item.get();
    select(nullptr);
    // Activation may remove the menu itself; nothing of it is used afterwards.
    if (onItem) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    select(nullptr);
}

}  // namespace engine
