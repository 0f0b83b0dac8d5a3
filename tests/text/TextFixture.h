#pragma once

#include <string>

#include "engine/text/BitmapFont.h"
#include "render/RenderFixture.h"

namespace text_test {

// Advances of the test font "mini.fnt": every printable ASCII character
// (space included) moves the pen by 10, each of the CJK characters below by 20.
constexpr float kLatinAdvance = 10.0f;
constexpr float kCjkAdvance = 20.0f;
constexpr int kFontLineHeight = 20;

// The render fixture plus a small generated bitmap font; the font cache is
// emptied after every test.
class TextFixture : public render_test::RenderFixture {
protected:
    void TearDown() override {
        engine::BitmapFont::purgeCache();
        RenderFixture::TearDown();
    }

    // Writes fonts/mini.fnt with a white 128 × 128 page fonts/mini.png. ASCII
    // glyphs are 8 × 16 cells (x offset 1, y offset 2) in rows of 16; the CJK
    // glyphs 你好世界中文 are 16 × 16. "AV" kerns by −2. Returns the .fnt path.
    std::string writeMiniFont() {
        writeSolidImage("fonts/mini.png", 128, 128, {255, 255, 255, 255});
        std::string fnt =
            "info face=\"Mini Test\" size=16 bold=0 padding=0,0,0,0 spacing=1,1\n"
            "common lineHeight=20 base=16 scaleW=128 scaleH=128 pages=1 packed=0\n"
            "page id=0 file=\"mini.png\"\n"
            "chars count=101\n"
            "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n";
        for (int c = 33; c <= 126; ++c) {
            const int cell = c - 32;
            fnt += "char id=" + std::to_string(c) + " x=" + std::to_string(cell % 16 * 8) +
                   " y=" + std::to_string(cell / 16 * 16) +
                   " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n";
        }
        const char32_t cjk[] = {U'你', U'好', U'世', U'界', U'中', U'文'};
        for (int k = 0; k < 6; ++k) {
            fnt += "char id=" + std::to_string(static_cast<int>(cjk[k])) +
                   " x=" + std::to_string(k * 16) +
                   " y=96 width=16 height=16 xoffset=2 yoffset=2 xadvance=20 page=0\n";
        }
        fnt += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
        return writeText("fonts/mini.fnt", fnt);
    }
};

}  // namespace text_test
