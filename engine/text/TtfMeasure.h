#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace engine {

// TrueType fonts through SDL2_ttf: the width of text, and the opened fonts
// labels draw with. Opened fonts stay open, one per file and point size,
// until `purge`.
class TtfMeasure {
public:
    // The installed fonts that stand in for any font the system is asked for.
    static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static TtfMeasure& getInstance();
    ~TtfMeasure();

    // Width in points of `text` (UTF-8) in the font file `fontFile` (resolved
    // through the search paths) at `pointSize` (rounded to whole points, at
    // least 1); nothing when the font cannot be opened or measured.
    std::optional<float> widthWithFile(const std::string& fontFile, float pointSize,
                                       std::string_view text);

    // The installed file standing in for the system font `fontName`: every
    // name maps to DejaVu Sans, or to WenQuanYi Micro Hei when the text holds
    // CJK characters (DejaVu has none).
    static std::string systemFontFile(std::string_view fontName, std::string_view text);

    // The label rule: `font` as a file when it exists, otherwise as the name
    // of a system font. 0 when nothing could measure it (logged).
    float width(const std::string& font, float pointSize, std::string_view text);
    // The opened font that rule picks for `text`; null (logged) when none
    // opens. Valid until `purge`.
    _TTF_Font* fontFor(const std::string& font, float pointSize, std::string_view text);

    // Closes every opened font.
    void purge();

private:
    TtfMeasure() = default;
    TtfMeasure(const TtfMeasure&) = delete;
    TtfMeasure& operator=(const TtfMeasure&) = delete;
    // Opens (once) `fullPath` at `pointSize` rounded to whole points, at least 1.
    _TTF_Font* open(const std::string& fullPath, float pointSize);
    static std::optional<float> measure(_TTF_Font* font, std::string_view text);

    bool _initialised = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> _fonts;
};

}  // namespace engine
