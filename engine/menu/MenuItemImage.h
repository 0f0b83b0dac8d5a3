#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A button of a Menu drawn from pictures: normal, pressed and, optionally,
// disabled (the normal picture stands in when there is none). The same file
// may serve several states. Content size = the normal picture's; anchor
// (0.5, 0.5); colour and opacity cascade to the pictures.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* sender)>;

    // Pictures from files (relative through the search paths, or absolute);
    // `disabledFile` may be empty. Null and a log line when a picture cannot
    // be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& pressedFile,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& pressedFile,
                                 const std::string& disabledFile, const Callback& callback);

    void setCallback(const Callback& callback) { _callback = callback; }

    // A disabled item shows its disabled picture and ignores touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }

    // Called by the menu: the finger is on the item (pressed picture) or left it.
    void selected();
    void unselected();
    // Calls the callback when enabled. The callback may remove the item.
    void activate();

    Sprite* getNormalImage() const { return _normal; }
    Sprite* getPressedImage() const { return _pressed; }
    Sprite* getDisabledImage() const { return _disabled; }

protected:
    MenuItemImage() = default;

private:
    void showState();

    Sprite* _normal = nullptr;  // children, owned by the node tree
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
