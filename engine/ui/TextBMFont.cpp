/*
 * Shows text through a LabelBMFont built by setFntFile from the stored text. Text and font may be
 * set in either order, and a failed font change leaves the current label and file name as they
 * were.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/text/LabelBMFont.h"

namespace engine {

TextBMFont* TextBMFont::create() {
    return createWith(new TextBMFont(), &TextBMFont::init);
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* widget = create();
    if (!widget) return nullptr;
    // Stored first, because setFntFile builds the label from _text.
    widget->_text = text;
    if (!widget->setFntFile(fontFile)) return nullptr;
    return widget;
}

bool TextBMFont::setFntFile(const std::string& fontFile) {
    LabelBMFont* label = LabelBMFont::create(_text, fontFile);
    if (!label) return false;
    _fontFile = fontFile;
    setLabel(label);
    return true;
}

LabelBMFont* TextBMFont::font() const {
    return static_cast<LabelBMFont*>(getLabel());
}

void TextBMFont::setString(const std::string& text) {
    _text = text;
    // The text waits in _text until a font is set.
    if (!font()) return;
    font()->setString(text);
    labelChanged();
}

Widget* TextBMFont::createCloneInstance() const {
    return TextBMFont::create();
}

void TextBMFont::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const TextBMFont*>(model);
    if (!text) return;
    _text = text->_text;
    if (text->font()) setFntFile(text->_fontFile);
}

}  // namespace engine
