/*
 * Draws one of three pictures according to the widget's state and takes its size from the normal
 * one. The choice is made afresh at each draw, so state changes need no handling here. Loading the
 * normal picture or changing the size flag re-fits the content size; the other two pictures do not
 * affect it.
 */
#include "engine/ui/Button.h"

namespace engine {

Button* Button::create() {
    return createWith(new Button(), &Button::init);
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, PictureSource source) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, source);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    Widget::ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextureNormal(const std::string& name, PictureSource source) {
    const bool loaded = _normal.load(name, source, "Button " + getName());
    // Runs after a failed load too, when it measures the old picture again. Clearing the picture
    // leaves the content size as it was.
    adaptSize();
    return loaded;
}

bool Button::loadTexturePressed(const std::string& name, PictureSource source) {
    return _pressed.load(name, source, "Button " + getName());
}

bool Button::loadTextureDisabled(const std::string& name, PictureSource source) {
    return _disabled.load(name, source, "Button " + getName());
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, PictureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

// Disabled outranks pressed. A disabled button without a disabled picture can still show the
// pressed one while highlighted.
const Picture& Button::getShownPicture() const {
    if (!isEnabled() && !_disabled.isEmpty()) return _disabled;
    if (isHighlighted() && !_pressed.isEmpty()) return _pressed;
    return _normal;
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Button::adaptSize() {
    if (isIgnoreContentAdaptWithSize() && !_normal.isEmpty()) setContentSize(_normal.getSize());
}

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    // The picture is stretched over the content size: a 120x50 pressed picture on a button sized
    // 100x40 is drawn at 100x40.
    getShownPicture().draw(renderer, transform, getContentSize(),
                           Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    const auto* button = dynamic_cast<const Button*>(model);
    if (!button) return;
    // The pictures are copied as already resolved, without another lookup by name.
    _normal = button->_normal;
    _pressed = button->_pressed;
    _disabled = button->_disabled;
}

}  // namespace engine
