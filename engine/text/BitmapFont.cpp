/*
 * Turns .fnt text into tables of glyphs, kernings and page paths, and shares one font object per
 * file. `getOrLoad` resolves the name and looks in the cache; on a miss it passes the file's text
 * to `parse` and checks that the page pictures exist. `parse` cuts each line up with `splitLine`,
 * reads numbers through `intValue`, and makes the checks that span several lines once all are
 * read. Only a font that passes everything enters the cache, so a failed load is tried afresh on
 * the next call.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

// Larger pictures or glyphs than this mean a damaged file, not a font.
constexpr int kMaxCoordinate = 1 << 16;
// Page ids run from 0 to 255, both on `page` lines and in a glyph's `page` value.
constexpr int kMaxPages = 256;

// Built on the first call, so it doesn't depend on the order in which statics of different files
// are initialised. Keys are normalised full paths.
std::unordered_map<std::string, RefPtr<BitmapFont>>& cache() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
    return fonts;
}

// '\r' counts as space so that a file with CRLF line ends leaves no stray character on an unquoted
// last value.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One line of the file: its tag and its key=value pairs.
struct Line {
    // The views point into the text given to `splitLine`, so a Line must not outlive that text.
    std::string_view tag;
    std::map<std::string_view, std::string_view, std::less<>> values;
};

// False on an unterminated quote.
bool splitLine(std::string_view text, Line* line) {
    // A single index walks the line once. `char id=65 x="3"` gives the tag `char`, then id as 65
    // and x as 3, quotes removed.
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && isSpace(text[i]))
            ++i;
    };
    skipSpaces();
    const std::size_t tagStart = i;
    while (i < text.size() && !isSpace(text[i]))
        ++i;
    line->tag = text.substr(tagStart, i - tagStart);
    while (true) {
        skipSpaces();
        // The only successful exit. A blank line leaves here with an empty tag, which `parse`
        // matches to no branch.
        if (i >= text.size()) return true;
        const std::size_t keyStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=')
            ++i;
        const std::string_view key = text.substr(keyStart, i - keyStart);
        if (i >= text.size() || text[i] != '=') continue;  // a bare word carries nothing
        ++i;
        std::string_view value;
        if (i < text.size() && text[i] == '"') {
            // A quoted value runs to the next quote, so it may hold spaces and '='; there is no
            // escape for a quote inside it.
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < text.size() && !isSpace(text[i]))
                ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        // When a key is repeated on one line, the last value wins.
        line->values[key] = value;
    }
}

// The integer under `key`, `fallback` when absent (nothing for a required
// key), nothing when present but not a number within [minimum, maximum].
std::optional<int> intValue(const Line& line, std::string_view key, std::optional<int> fallback,
                            int minimum, int maximum) {
    // Absent and bad values are told apart here, yet callers need one test: a required key passes
    // an empty fallback, so both cases come back empty.
    const auto it = line.values.find(key);
    if (it == line.values.end()) return fallback;
    int value = 0;
    const std::string_view text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole value must be consumed: "12px" stops at the p and is refused. An empty value or
    // one too big for an int arrives as an error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

}  // namespace

// The pointer returned is borrowed: the cache's reference keeps the font alive, so a caller that
// needs it beyond `purgeCache` must hold its own.
BitmapFont* BitmapFont::getOrLoad(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    const std::string found = files.fullPathForFilename(name);
    if (found.empty()) {
        log("BitmapFont: can't find font file %s", name.c_str());
        return nullptr;
    }
    // One entry per file, however the name was spelled.
    const std::string fullPath = std::filesystem::path(found).lexically_normal().string();
    if (const auto it = cache().find(fullPath); it != cache().end()) return it->second.get();

    // Keeps the trailing slash, as page names are appended directly: "fonts/a.fnt" gives "fonts/".
    // Without a slash, npos + 1 wraps to 0 and the directory is empty.
    const std::string directory = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    BitmapFont* font = parse(files.getStringFromFile(fullPath), directory, fullPath);
    if (!font) return nullptr;
    for (const std::string& page : font->_pagePaths) {
        if (!files.isFileExist(page)) {
            log("BitmapFont: %s: page picture %s is missing", fullPath.c_str(), page.c_str());
            font->release();
            return nullptr;
        }
    }
    // The cache must take its reference before the one from `parse` is released, or the count
    // would reach zero in between.
    cache()[fullPath] = font;
    font->release();  // the cache's reference remains
    return font;
}

void BitmapFont::purgeCache() {
    // The next `getOrLoad` parses the file again and returns a new object, distinct from the one
    // that existing labels still hold.
    cache().clear();
}

BitmapFont* BitmapFont::parse(std::string_view text, const std::string& directory,
                              const std::string& sourceName) {
    // Owned here until it is known to be whole; the one reference goes out.
    std::unique_ptr<BitmapFont> font(new BitmapFont());
    font->_sourceName = sourceName;
    bool sawCommon = false;
    std::map<int, std::string> pages;
    constexpr int kMaxChar = 0x10FFFF;
    int lineNumber = 0;
    // Returns null so that callers can write `return fail(...)`; the half-built font is destroyed
    // on the way out.
    auto fail = [&](const char* what) -> BitmapFont* {
        if (lineNumber > 0)
            log("BitmapFont: %s line %d: %s", sourceName.c_str(), lineNumber, what);
        else
            log("BitmapFont: %s: %s", sourceName.c_str(), what);
        return nullptr;
    };

    std::size_t start = 0;
    // `<=` lets the last line end without a newline: for "a\nb", start goes 0, 2, 4 and stops past
    // size 3. Empty text makes one pass with an empty line, then fails for want of a common line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        Line line;
        if (!splitLine(text.substr(start, end - start), &line)) return fail("unterminated quote");
        start = end + 1;

        if (line.tag == "info") {
            if (const auto it = line.values.find("face"); it != line.values.end())
                font->_face = std::string(it->second);
        } else if (line.tag == "common") {
            const auto lineHeight = intValue(line, "lineHeight", std::nullopt, 1, kMaxCoordinate);
            const auto base = intValue(line, "base", 0, -kMaxCoordinate, kMaxCoordinate);
            if (!lineHeight || !base) return fail("common needs a positive lineHeight");
            font->_lineHeight = *lineHeight;
            font->_base = *base;
            sawCommon = true;
        } else if (line.tag == "page") {
            const auto id = intValue(line, "id", std::nullopt, 0, kMaxPages - 1);
            const auto file = line.values.find("file");
            if (!id || file == line.values.end() || file->second.empty())
                return fail("page needs an id and a file");
            // `emplace` leaves an existing entry alone and reports false, which exposes a repeated
            // id. The map's sorted order serves the gap check after the loop.
            if (!pages.emplace(*id, directory + std::string(file->second)).second)
                return fail("page id given twice");
        } else if (line.tag == "char") {
            // Only the id is required. The rest default to 0, so a space may give just an id and
            // an `xadvance`. A repeated id replaces the earlier glyph.
            const auto id = intValue(line, "id", std::nullopt, 0, kMaxChar);
            const auto x = intValue(line, "x", 0, 0, kMaxCoordinate);
            const auto y = intValue(line, "y", 0, 0, kMaxCoordinate);
            const auto width = intValue(line, "width", 0, 0, kMaxCoordinate);
            const auto height = intValue(line, "height", 0, 0, kMaxCoordinate);
            const auto xOffset = intValue(line, "xoffset", 0, -kMaxCoordinate, kMaxCoordinate);
            const auto yOffset = intValue(line, "yoffset", 0, -kMaxCoordinate, kMaxCoordinate);
            const auto xAdvance = intValue(line, "xadvance", 0, -kMaxCoordinate, kMaxCoordinate);
            const auto page = intValue(line, "page", 0, 0, kMaxPages - 1);
            if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance || !page)
                return fail("char with a missing or out-of-range value");
            Glyph glyph;
            glyph.rect = Rect(static_cast<float>(*x), static_cast<float>(*y),
                              static_cast<float>(*width), static_cast<float>(*height));
            glyph.xOffset = *xOffset;
            glyph.yOffset = *yOffset;
            glyph.xAdvance = *xAdvance;
            glyph.page = *page;
            font->_glyphs[static_cast<char32_t>(*id)] = glyph;
        } else if (line.tag == "kerning") {
            const auto first = intValue(line, "first", std::nullopt, 0, kMaxChar);
            const auto second = intValue(line, "second", std::nullopt, 0, kMaxChar);
            const auto amount = intValue(line, "amount", 0, -kMaxCoordinate, kMaxCoordinate);
            if (!first || !second || !amount) return fail("kerning with a bad value");
            font->_kernings[kerningKey(static_cast<char32_t>(*first),
                                       static_cast<char32_t>(*second))] = *amount;
        }
    }
    // Zero makes `fail` leave out the line number, since the checks below concern the file as a
    // whole.
    lineNumber = 0;
    if (!sawCommon) return fail("no common line");
    if (pages.empty()) return fail("no page line");
    if (font->_glyphs.empty()) return fail("no char line");
    // Pages are numbered 0..n-1; a gap would leave glyphs without a picture.
    int expected = 0;
    // Ids come in ascending order, so 0, 1, 3 fails when 3 meets the expected 2. Passing means
    // that a page id is also its index in `_pagePaths`.
    for (const auto& [id, path] : pages) {
        if (id != expected++) return fail("page ids are not 0..n-1");
        font->_pagePaths.push_back(path);
    }
    // Checked only now because `char` lines may precede `page` lines. Labels rely on it when they
    // index their pages by `glyph.page`.
    for (const auto& [c, glyph] : font->_glyphs)
        if (glyph.page >= static_cast<int>(pages.size())) return fail("char on a missing page");

    return font.release();
}

// The pointer leads into the font's own table, so it is good only while the font lives.
const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t c) const {
    const auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Order matters: `first` fills the upper 32 bits of the key, so the pair (65, 86) is separate from
// (86, 65).
int BitmapFont::getKerning(char32_t first, char32_t second) const {
    const auto it = _kernings.find(kerningKey(first, second));
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
