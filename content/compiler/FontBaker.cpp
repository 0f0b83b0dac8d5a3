/*
 * Renders a set of characters into one PNG page and writes the text description that locates each
 * of them on it. characters() decodes UTF-8 into an ordered set, which bake() accepts. bake()
 * works in three passes: FreeType draws each glyph and its pixels are copied out, the copies are
 * placed in rows, and only then, with the page height known, are they painted and described.
 * Characters are handled in code point order, so the same font, size and set are laid out alike
 * each time.
 */
#include "content/compiler/FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "content/compiler/Bitmap.h"
#include "content/compiler/ContentError.h"

namespace {

// The width is fixed and the height grows with the number of rows.
constexpr int kPageWidth = 512;
constexpr int kPadding = 2;

// The first pass fills in everything but x and y, which the placing pass sets; blank glyphs keep
// 0, 0.
struct Glyph {
    char32_t code;
    Bitmap picture;  // empty for blank glyphs (the space)
    bool blank;
    // In whole pixels: left runs from the pen to the bitmap, top from the baseline up to its first
    // row.
    int left, top, advance;
    int x = 0, y = 0;
};

}  // namespace

std::set<char32_t> FontBaker::characters(const std::string& utf8) {
    std::set<char32_t> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the sequence length: 110 means 2, 1110 means 3, 11110
        // means 4. A stray continuation byte gives 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // A sequence cut off by the end of the text is skipped bytewise too, which keeps the inner
        // loop within the string.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E7 AC AC the length is 3 and the mask
        // 0x0f, leaving 7; adding six bits twice gives 0x1EC and then 0x7B2C.
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        if (valid) codes.insert(code);
        // After a bad sequence only one byte is skipped, so a good character starting right behind
        // it is still found.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return codes;
}

FontBaker::Baked FontBaker::bake(const std::filesystem::path& fontFile, int pixelSize,
                                 const std::set<char32_t>& characters,
                                 const std::string& pageName) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw ContentError(fontFile, "FreeType cannot start");
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        // The library handle has no owner object, so it must be released by hand before the throw.
        FT_Done_FreeType(library);
        throw ContentError(fontFile, "font cannot be opened (install the font package)");
    }
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType gives these metrics in 1/64 pixel, so the shift by 6 yields whole pixels: 1920
    // becomes 30.
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int base = static_cast<int>(face->size->metrics.ascender >> 6);

    std::vector<Glyph> glyphs;
    for (const char32_t code : characters) {
        // Index 0 is the font's "missing" glyph; without this test its placeholder would be baked
        // for each absent character.
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        // The slot is overwritten by the next FT_Load_Char, so the pixels have to be copied before
        // the loop goes on.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& source = slot->bitmap;
        Glyph glyph{code,
                    {},
                    source.width == 0 || source.rows == 0,
                    slot->bitmap_left,
                    slot->bitmap_top,
                    static_cast<int>(slot->advance.x >> 6)};
        if (!glyph.blank) {
            glyph.picture = Bitmap(static_cast<int>(source.width), static_cast<int>(source.rows));
            for (unsigned row = 0; row < source.rows; ++row)
                for (unsigned col = 0; col < source.width; ++col) {
                    // Rows are pitch bytes apart, which may be more than the glyph's width.
                    const std::uint32_t a =
                        source.buffer[row * static_cast<unsigned>(source.pitch) + col];
                    // The coverage goes into all four bytes, which is white already multiplied by
                    // its alpha: 128 gives 0x80808080.
                    glyph.picture.data()[row * source.width + col] =
                        (a << 24) | (a << 16) | (a << 8) | a;
                }
        }
        glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (glyphs.empty()) throw ContentError(fontFile, "has none of the wanted characters");

    int x = 0, y = 0, shelf = 0;
    // Fills rows from left to right; a row is as high as its tallest glyph. Glyphs 20 wide take 22
    // each, so 23 of them use 506 of the 512 and the next starts a new row.
    for (auto& glyph : glyphs) {
        if (glyph.blank) continue;
        if (x + glyph.picture.width() + kPadding > kPageWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Half the padding goes on each side, which keeps neighbours 2 pixels apart so that scaled
        // text does not pick up their edges.
        glyph.x = x + kPadding / 2;
        glyph.y = y + kPadding / 2;
        x += glyph.picture.width() + kPadding;
        shelf = std::max(shelf, glyph.picture.height() + kPadding);
    }
    // If only blank glyphs were found no row has a height, and the page is still 1 pixel high.
    Bitmap page(kPageWidth, std::max(1, y + shelf));
    std::string fnt = "info face=\"" + fontFile.stem().string() +
                      "\" size=" + std::to_string(pixelSize) +
                      "\ncommon lineHeight=" + std::to_string(lineHeight) +
                      " base=" + std::to_string(base) + " scaleW=" + std::to_string(kPageWidth) +
                      " scaleH=" + std::to_string(page.height()) + " pages=1\npage id=0 file=\"" +
                      pageName + "\"\nchars count=" + std::to_string(glyphs.size()) + "\n";
    // Blank glyphs get a line as well, with no area but with their advance, or spaces would take
    // no room. yoffset is counted from the line's top: base 30 and top 22 give 8. Negative offsets
    // are raised to 0.
    for (const auto& glyph : glyphs) {
        if (!glyph.blank) page.blit(glyph.picture, glyph.x, glyph.y);
        const int width = glyph.blank ? 0 : glyph.picture.width();
        const int height = glyph.blank ? 0 : glyph.picture.height();
        fnt += "char id=" + std::to_string(static_cast<unsigned>(glyph.code)) +
               " x=" + std::to_string(glyph.x) + " y=" + std::to_string(glyph.y) +
               " width=" + std::to_string(width) + " height=" + std::to_string(height) +
               " xoffset=" + std::to_string(glyph.blank ? 0 : std::max(0, glyph.left)) +
               " yoffset=" + std::to_string(glyph.blank ? 0 : std::max(0, base - glyph.top)) +
               " xadvance=" + std::to_string(glyph.advance) + " page=0 chnl=15\n";
    }
    return {fnt, page.encodePng()};
}
