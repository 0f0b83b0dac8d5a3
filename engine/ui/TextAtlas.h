#pragma once

#include <string>

#include "engine/ui/LabelWidget.h"

namespace engine {

class LabelAtlas;

// Text drawn from a character atlas (equal glyph cells from a start
// character, see LabelAtlas). Its width is the text's: characters × cell
// width.
class TextAtlas : public LabelWidget {
public:
    static TextAtlas* create();
    // Null when the atlas cannot be used (logged).
    static TextAtlas* create(const std::string& text, const std::string& atlasFile, int cellWidth,
                             int cellHeight, const std::string& startChar);

    // Sets everything at once; false (logged, old look kept) when the atlas
    // picture cannot be used. `startChar` is its first UTF-8 character.
    bool setProperty(const std::string& text, const std::string& atlasFile, int cellWidth,
                     int cellHeight, const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getAtlasFile() const { return _atlasFile; }
    int getCellWidth() const { return _cellWidth; }
    int getCellHeight() const { return _cellHeight; }
    const std::string& getStartChar() const { return _startChar; }

protected:
    TextAtlas() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    LabelAtlas* atlas() const;

    std::string _text;
    std::string _atlasFile;
    int _cellWidth = 0;
    int _cellHeight = 0;
    std::string _startChar;
};

}  // namespace engine
