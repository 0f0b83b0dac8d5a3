#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItemImage;
class Touch;

// A node holding MenuItemImage children, with its own one-finger touch
// listener at scene-graph priority. A touch that comes down on a visible,
// enabled item — while the menu and all its ancestors are visible — is claimed
// and swallowed: the item shows its pressed picture, loses it when the finger
// slides off and regains it when the finger comes back; lifting the finger on
// it activates the item. Touches that miss every item go to whatever is behind.
// Anchor (0, 0) at its parent's origin, sized to the visible area.
class Menu : public Node {
public:
    static Menu* create();

    // The item under the finger, or null.
    MenuItemImage* getSelectedItem() const { return _selected.get(); }

protected:
    Menu() = default;
    bool init() override;

private:
    // The front-most visible, enabled item whose content rectangle holds the
    // world point.
    MenuItemImage* itemAt(const Vec2& worldPoint) const;
    bool isShownOnScreen() const;
    void select(MenuItemImage* item);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<MenuItemImage> _selected;
};

}  // namespace engine
