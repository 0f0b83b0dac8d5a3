/*
 * Draws text from a grid of equal cells, one quad per character that has a cell. `create` checks
 * the cell size against the picture and fixes the grid; `setString` decodes the text and sizes the
 * node; `draw` asks `getCellRect` for each character's cell.
 */
#include "engine/text/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/GlyphQuad.h"
#include "engine/text/Utf8.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& atlasFile, int cellWidth,
                               int cellHeight, char32_t startChar) {
    Texture2D* texture = TextureCache::getInstance().addImage(atlasFile);
    if (!texture) {
        log("LabelAtlas: can't load atlas %s", atlasFile.c_str());
        return nullptr;
    }
    // Passing this guarantees at least one column and one row, so `getCellRect` never divides by
    // zero.
    if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > texture->getPixelsWide() ||
        cellHeight > texture->getPixelsHigh()) {
        log("LabelAtlas: %s (%d x %d) holds no %d x %d cell", atlasFile.c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), cellWidth, cellHeight);
        return nullptr;
    }
    auto* label = new LabelAtlas();
    label->init();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->_texture = texture;
    label->_cellWidth = cellWidth;
    label->_cellHeight = cellHeight;
    label->_startChar = startChar;
    // Integer division drops a partial cell at the edge: a width of 100 with 32-pixel cells gives
    // 3 columns.
    label->_columns = texture->getPixelsWide() / cellWidth;
    label->_rows = texture->getPixelsHigh() / cellHeight;
    // Must follow the cell size, from which `setString` computes the content size.
    label->setString(text);
    return autoreleased(label);
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    _chars = Utf8::decode(text);
    setContentSize(Size(static_cast<float>(_chars.size()) * static_cast<float>(_cellWidth),
                        static_cast<float>(_cellHeight)));
}

bool LabelAtlas::getCellRect(char32_t c, Rect* cell) const {
    // Tested before subtracting because char32_t is unsigned, and a smaller code would wrap to a
    // huge index.
    if (c < _startChar) return false;
    const char32_t index = c - _startChar;
    if (index >= static_cast<char32_t>(_columns * _rows)) return false;
    // With start character 48 and 4 columns, code 54 has index 6: column 2, row 1.
    const int column = static_cast<int>(index) % _columns;
    const int row = static_cast<int>(index) / _columns;
    *cell = Rect(static_cast<float>(column * _cellWidth), static_cast<float>(row * _cellHeight),
                 static_cast<float>(_cellWidth), static_cast<float>(_cellHeight));
    return true;
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Size textureSize = _texture->getContentSize();
    const auto width = static_cast<float>(_cellWidth);
    const auto height = static_cast<float>(_cellHeight);
    for (std::size_t i = 0; i < _chars.size(); ++i) {
        Rect cell;
        // The position comes from `i`, so a skipped character still leaves a gap one cell wide.
        if (!getCellRect(_chars[i], &cell)) continue;
        const Rect local(static_cast<float>(i) * width, 0.0f, width, height);
        renderer->drawQuad(_texture.get(),
                           GlyphQuad::make(transform, local, cell, textureSize, color),
                           BlendMode::Normal);
    }
}

}  // namespace engine
