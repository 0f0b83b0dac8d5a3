#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/text/BitmapFont.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Lays out text in a bitmap font: lines end at '\n' and, with a maximum line
// width, wrap greedily. Latin words move whole to the next line (a word wider
// than the whole line is cut between letters); a line may break before or
// after any CJK character. Spaces at a wrap are dropped. Characters the font
// lacks are skipped.
class TextLayout {
public:
    struct PlacedGlyph {
        const BitmapFont::Glyph* glyph = nullptr;
        Vec2 origin;  // bottom-left corner of the glyph's quad, y up
    };

    // `maxLineWidth` <= 0 means no wrapping; `lineHeight` <= 0 means the
    // font's own. The box is `maxLineWidth` wide when wrapping, otherwise as
    // wide as the longest line; lines are aligned inside it and stacked from
    // its top.
    TextLayout(const BitmapFont& font, std::u32string_view text, float maxLineWidth,
               TextAlignment alignment, float lineHeight);

    const std::vector<std::u32string>& getLines() const { return _lines; }
    const std::vector<float>& getLineWidths() const { return _lineWidths; }
    const std::vector<PlacedGlyph>& getGlyphs() const { return _glyphs; }
    const Size& getSize() const { return _size; }
    // Characters left out because the font has no glyph for them.
    std::size_t getMissingCount() const { return _missing; }

private:
    float advance(char32_t previous, char32_t c) const;
    float measure(std::u32string_view line) const;
    void breakParagraph(std::u32string_view paragraph, float maxLineWidth);
    void commitLine(std::u32string line);
    void place(TextAlignment alignment, float lineHeight);

    const BitmapFont& _font;
    std::vector<std::u32string> _lines;
    std::vector<float> _lineWidths;
    std::vector<PlacedGlyph> _glyphs;
    Size _size;
    std::size_t _missing = 0;
};

}  // namespace engine
