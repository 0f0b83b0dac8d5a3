/*
 * Shows text through a LabelAtlas that setProperty builds from a picture, a cell size and a start
 * character. The label is created before any field is changed, so the stored properties keep
 * describing what is shown. Later text changes go to that same label.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Log.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {

TextAtlas* TextAtlas::create() {
    return createWith(new TextAtlas(), &TextAtlas::init);
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& atlasFile, int cellWidth,
                             int cellHeight, const std::string& startChar) {
    TextAtlas* widget = create();
    if (widget && !widget->setProperty(text, atlasFile, cellWidth, cellHeight, startChar))
        return nullptr;
    return widget;
}

bool TextAtlas::setProperty(const std::string& text, const std::string& atlasFile, int cellWidth,
                            int cellHeight, const std::string& startChar) {
    const std::u32string start = Utf8::decode(startChar);
    if (start.empty()) {
        log("TextAtlas %s: no start character for %s", getName().c_str(), atlasFile.c_str());
        return false;
    }
    // Only the first decoded character counts: "01" starts the atlas at "0", just as "0" does.
    LabelAtlas* label = LabelAtlas::create(text, atlasFile, cellWidth, cellHeight, start.front());
    if (!label) return false;
    _text = text;
    _atlasFile = atlasFile;
    _cellWidth = cellWidth;
    _cellHeight = cellHeight;
    _startChar = startChar;
    setLabel(label);
    return true;
}

LabelAtlas* TextAtlas::atlas() const {
    return static_cast<LabelAtlas*>(getLabel());
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    // Without an atlas the text is only remembered; a later setProperty replaces it with its own.
    if (!atlas()) return;
    atlas()->setString(text);
    labelChanged();
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const TextAtlas*>(model);
    if (!text) return;
    // Going through setProperty gives the clone its own label; without an atlas there is only the
    // text to carry over.
    if (text->atlas())
        setProperty(text->_text, text->_atlasFile, text->_cellWidth, text->_cellHeight,
                    text->_startChar);
    else
        _text = text->_text;
}

}  // namespace engine
