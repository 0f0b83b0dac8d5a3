#pragma once

#include <functional>
#include <string>

#include "engine/math/Size.h"
#include "engine/menu/MenuItemImage.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// What the list selector and the slot machine share: the view they cover,
// the games' icons and captions, the close button, the back key and the
// panel's pop-in.
class miniGameSelection {
public:
    // The visible size over the overlay's scale.
    static engine::Size viewSize();
    // The view dimmed to `dimOpacity` on `layer` and the shared panel
    // "mini_ss_bgbox0" in its middle above it; null without the panel's picture.
    static engine::Sprite* addDimmedPanel(engine::Layer* layer, unsigned char dimOpacity);
    // "MiniGames/mini_ss_btn_<id + 1>.png".
    static std::string iconFile(int id);
    // The caption under an icon, in the player's language, anchor (0.5, 0.5).
    static engine::Sprite* caption(int id);
    static engine::MenuItemImage* closeButton(const engine::MenuItemImage::Callback& callback);
    // A listener on `layer` calling `pressed` when the back key is released.
    static void listenForBack(engine::Layer* layer, std::function<void()> pressed);
    // Visible, touch on and swallowing, the panel popping in (0.3 s).
    static void show(engine::Layer* layer, engine::Node* panel);
};
