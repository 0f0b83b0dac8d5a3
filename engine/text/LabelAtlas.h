#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A label drawn from a character atlas: a picture cut into equal cells, one
// glyph each, in character order from a start character. Cells run row-major:
// left to right across the picture, then down to the next row. A character's
// cell is (code − start character); characters outside the atlas take their
// place in the line but draw nothing. Anchor (0.5, 0.5).
class LabelAtlas : public Node {
public:
    // Null and a log line when the picture cannot be loaded or holds no whole
    // cell (cell sizes not positive or larger than the picture).
    static LabelAtlas* create(const std::string& text, const std::string& atlasFile, int cellWidth,
                              int cellHeight, char32_t startChar);

    // UTF-8 text. Content size = (characters × cell width, cell height).
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // The cell of `c` in picture pixels (origin top-left); false when `c` has
    // no cell.
    bool getCellRect(char32_t c, Rect* cell) const;
    int getColumns() const { return _columns; }
    int getRows() const { return _rows; }
    Texture2D* getTexture() const { return _texture.get(); }

    // Queues one quad per character that has a cell.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LabelAtlas() = default;

private:
    RefPtr<Texture2D> _texture;
    std::string _text;
    std::u32string _chars;
    int _cellWidth = 0;
    int _cellHeight = 0;
    char32_t _startChar = 0;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace engine
