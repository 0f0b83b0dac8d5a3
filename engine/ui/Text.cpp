/*
 * Keeps the text, font and size as the source from which a LabelTTF is built. Font and size
 * changes build a new label through rebuild, while a text change reuses the existing one.
 */
#include "engine/ui/Text.h"

#include "engine/text/LabelTTF.h"

namespace engine {

Text* Text::create() {
    return createWith(new Text(), &Text::init);
}

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    Text* widget = create();
    if (!widget) return nullptr;
    widget->_text = text;
    widget->_font = font;
    widget->_fontSize = fontSize;
    widget->rebuild();
    return widget;
}

void Text::setString(const std::string& text) {
    _text = text;
    if (auto* label = static_cast<LabelTTF*>(getLabel())) {
        label->setString(text);
        labelChanged();
    } else {
        // No label exists yet, or the last font gave none, so this tries again with the stored
        // font.
        rebuild();
    }
}

void Text::setFontName(const std::string& font) {
    _font = font;
    rebuild();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    rebuild();
}

void Text::rebuild() {
    // An empty font name asks for the default system font.
    setLabel(LabelTTF::create(_text, _font, _fontSize > 0.0f ? _fontSize : kDefaultFontSize));
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const Text*>(model);
    if (!text) return;
    _text = text->_text;
    _font = text->_font;
    _fontSize = text->_fontSize;
    // A model that never built a label yields a clone without one.
    if (text->getLabel()) rebuild();
}

}  // namespace engine
