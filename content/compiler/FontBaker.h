#pragma once

#include <filesystem>
#include <set>
#include <string>

// Bakes a bitmap font (the text ".fnt" description and its one PNG page)
// from a TrueType font with FreeType. Glyphs are white on clear, so a label's
// colour tints them. Characters the font lacks are left out.
class FontBaker {
public:
    struct Baked {
        std::string fnt;
        std::string png;
    };
    // `pageName` is the PNG's file name as the .fnt names it (beside the .fnt).
    static Baked bake(const std::filesystem::path& fontFile, int pixelSize,
                      const std::set<char32_t>& characters, const std::string& pageName);
    // The code points of UTF-8 text (malformed bytes are skipped).
    static std::set<char32_t> characters(const std::string& utf8);
};
