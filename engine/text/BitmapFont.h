#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

// A bitmap font described by a text ".fnt" file (the AngelCode text form):
// `info`, `common` (lineHeight, base), `page` (PNG pages, relative to the
// .fnt), `char` and `kerning` lines. Glyph rectangles are in page pixels with
// y down, as the file gives them. Unknown lines and keys are ignored.
class BitmapFont : public Ref {
public:
    struct Glyph {
        Rect rect;  // in the page picture, origin top-left
        int xOffset = 0;
        int yOffset = 0;  // from the line's top down to the glyph's top
        int xAdvance = 0;
        int page = 0;
    };

    // The cached font for `name` (resolved through the search paths), loading
    // it on first use; null with a log line when the file is missing or
    // malformed or a page picture is missing. The cache holds one reference.
    static BitmapFont* getOrLoad(const std::string& name);
    // Drops every cached font (labels keep the ones they show).
    static void purgeCache();

    // Parses .fnt text; pages resolve against `directory`. Null with a log
    // line (naming `sourceName`) when the text is malformed. The caller owns
    // the returned reference.
    static BitmapFont* parse(std::string_view text, const std::string& directory,
                             const std::string& sourceName);

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    const std::string& getFace() const { return _face; }
    // The file it was read from (or the name given to `parse`), for log lines.
    const std::string& getSourceName() const { return _sourceName; }
    // Full paths of the page pictures, by page id.
    const std::vector<std::string>& getPagePaths() const { return _pagePaths; }
    // Null when the font has no glyph for `c`.
    const Glyph* findGlyph(char32_t c) const;
    // Extra advance between `first` and a following `second` (usually < 0).
    int getKerning(char32_t first, char32_t second) const;

private:
    BitmapFont() = default;
    static std::uint64_t kerningKey(char32_t first, char32_t second) {
        return (static_cast<std::uint64_t>(first) << 32) | second;
    }

    std::string _face;
    std::string _sourceName;
    int _lineHeight = 0;
    int _base = 0;
    std::vector<std::string> _pagePaths;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, int> _kernings;
};

}  // namespace engine
