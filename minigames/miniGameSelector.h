#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The list of the eight games in two columns over a dimmed view. Picking a
// game opens it and removes the list; the close button and the back key
// leave the mini-games. While shown it takes every touch.
class miniGameSelector : public engine::Layer {
public:
    static constexpr unsigned char kDimOpacity = 180;

    // Null when the panel picture is missing. Starts hidden, touch off.
    static miniGameSelector* create();

    // Shows the list and pops the panel in.
    void showSelector();
    // Touch off, and the list goes.
    void closeSelector();
    // Opens game `id` and closes the list.
    void onClickTagGameBtn(int id);
    // Leaves the mini-games (the host hears -1).
    void menuBackCallback(engine::Ref* sender);
    void backKeyPressed();

    // Claims every touch; moves and lifts do nothing.
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* getPanel() const { return _panel; }

protected:
    miniGameSelector() = default;
    bool init() override;

private:
    // The button squashes, then the game opens (0.3 s after the tap).
    void menuSelGameCallback(engine::MenuItemImage* sender);

    engine::Sprite* _panel = nullptr;  // a child
};
