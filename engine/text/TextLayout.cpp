/*
 * Turns a string into positioned glyphs, with all the work done from the constructor. The text is
 * first filtered down to characters the font can draw, then split at '\n' into paragraphs;
 * breakParagraph cuts each one into lines and commitLine records a line with its width. The box
 * size is set only once the lines are known, and place then uses it to align the rows and stack
 * them from the top. Because of the filtering, later steps use the result of findGlyph without
 * testing it for null.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

TextLayout::TextLayout(const BitmapFont& font, std::u32string_view text, float maxLineWidth,
                       TextAlignment alignment, float lineHeight)
    : _font(font) {
    std::u32string known;
    known.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\n' || font.findGlyph(c))
            known.push_back(c);
        else if (c != U'\r')
            ++_missing;
    }
    // Empty text gives no lines and a box of zero height. A '\n' at the end does count: "a\n"
    // gives two lines, the second one empty.
    if (!known.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = known.find(U'\n', start);
            // For the last paragraph `end` is npos, so the count is larger than what remains and
            // substr takes the rest.
            breakParagraph(std::u32string_view(known).substr(start, end - start), maxLineWidth);
            if (end == std::u32string::npos) break;
            start = end + 1;
        }
    }
    float width = maxLineWidth > 0.0f ? maxLineWidth : 0.0f;
    if (maxLineWidth <= 0.0f)
        for (float w : _lineWidths)
            width = std::max(width, w);
    const float height = lineHeight > 0.0f ? lineHeight : static_cast<float>(font.getLineHeight());
    _size = Size(width, height * static_cast<float>(_lines.size()));
    place(alignment, height);
}

// A `previous` of 0 marks the start of a line, where there is no pair to kern.
float TextLayout::advance(char32_t previous, char32_t c) const {
    const float kerning = previous ? static_cast<float>(_font.getKerning(previous, c)) : 0.0f;
    return static_cast<float>(_font.findGlyph(c)->xAdvance) + kerning;
}

float TextLayout::measure(std::u32string_view line) const {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t c : line) {
        width += advance(previous, c);
        previous = c;
    }
    return width;
}

void TextLayout::breakParagraph(std::u32string_view paragraph, float maxLineWidth) {
    std::u32string line;
    float width = 0.0f;
    bool wrapped = false;
    auto wrap = [&] {
        // A moved-from string has no guaranteed content, so it is cleared before the next line is
        // built in it.
        commitLine(std::move(line));
        line.clear();
        width = 0.0f;
        wrapped = true;
    };
    auto append = [&](char32_t c) {
        width += advance(line.empty() ? 0 : line.back(), c);
        line.push_back(c);
    };

    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next unit that cannot be split: a run of spaces, one CJK
        // character, or a word of everything else.
        std::size_t end = i + 1;
        if (isSpace(paragraph[i])) {
            while (end < paragraph.size() && isSpace(paragraph[end]))
                ++end;
        } else if (!Utf8::isCjk(paragraph[i])) {
            while (end < paragraph.size() && !isSpace(paragraph[end]) &&
                   !Utf8::isCjk(paragraph[end]))
                ++end;
        }
        const std::u32string_view unit = paragraph.substr(i, end - i);
        i = end;

        if (isSpace(unit.front())) {
            // Spaces may overhang the edge; they are trimmed when the line ends.
            if (line.empty() && wrapped) continue;
            for (char32_t c : unit)
                append(c);
            continue;
        }
        if (maxLineWidth > 0.0f) {
            const float kerning =
                line.empty() ? 0.0f
                             : static_cast<float>(_font.getKerning(line.back(), unit.front()));
            if (!line.empty() && width + kerning + measure(unit) > maxLineWidth) wrap();
            if (line.empty() && measure(unit) > maxLineWidth) {
                // Wider than a whole line: cut between letters, one at least per line.
                for (char32_t c : unit) {
                    // An empty line is never wrapped, so a letter wider than the limit still gets
                    // a line of its own and the loop moves on.
                    if (!line.empty() && width + advance(line.back(), c) > maxLineWidth) wrap();
                    append(c);
                }
                continue;
            }
        }
        for (char32_t c : unit)
            append(c);
    }
    // Runs for an empty paragraph too, which keeps blank lines as rows.
    commitLine(std::move(line));
}

// Trims before measuring, so trailing spaces don't shift centred or right-aligned lines. Both
// vectors grow together, so one row index serves both.
void TextLayout::commitLine(std::u32string line) {
    while (!line.empty() && isSpace(line.back()))
        line.pop_back();
    _lineWidths.push_back(measure(line));
    _lines.push_back(std::move(line));
}

void TextLayout::place(TextAlignment alignment, float lineHeight) {
    for (std::size_t row = 0; row < _lines.size(); ++row) {
        // In a box 100 wide, a line of 60 leaves 40 spare: the pen starts at 0, 20 or 40. The
        // spare is negative when a single letter is wider than the limit.
        const float spare = _size.width - _lineWidths[row];
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? spare * 0.5f
                                                         : spare;
        // y points up, so row 0 starts at the full height: two lines of 20 have their tops at 40
        // and 20.
        const float top = _size.height - lineHeight * static_cast<float>(row);
        char32_t previous = 0;
        for (char32_t c : _lines[row]) {
            const BitmapFont::Glyph* glyph = _font.findGlyph(c);
            const float kerning =
                previous ? static_cast<float>(_font.getKerning(previous, c)) : 0.0f;
            pen += kerning;
            // Glyphs without an area, such as a typical space, move the pen but add no quad.
            if (glyph->rect.size.width > 0.0f && glyph->rect.size.height > 0.0f) {
                _glyphs.push_back({glyph, Vec2(pen + static_cast<float>(glyph->xOffset),
                                               top - static_cast<float>(glyph->yOffset) -
                                                   glyph->rect.size.height)});
            }
            pen += static_cast<float>(glyph->xAdvance);
            previous = c;
        }
    }
}

}  // namespace engine
