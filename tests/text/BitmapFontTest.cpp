/*
 * Checks how a text font description becomes glyphs, page paths and kerning, and how bad input is
 * turned away. Fonts come either through getOrLoad, which reads files from the test's own resource
 * folder and hands back the same object for the same file, or through parse, which takes the text
 * directly and leaves the result for the caller to release. A failure must show twice: as a null
 * pointer and as a captured log line naming the file.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/text/BitmapFont.h"

namespace {

using engine::BitmapFont;

class BitmapFontTest : public text_test::TextFixture {};

TEST_F(BitmapFontTest, ReadsCommonPagesCharsAndKerningRelativeToTheFile) {
    writeMiniFont();
    BitmapFont* font = BitmapFont::getOrLoad("fonts/mini.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Mini Test");
    EXPECT_EQ(font->getLineHeight(), 20);
    EXPECT_EQ(font->getBase(), 16);
    ASSERT_EQ(font->getPagePaths().size(), 1u);
    EXPECT_EQ(font->getPagePaths()[0], resourceRoot + "fonts/mini.png");

    // 'B' is code 66, 34 past the space; with sixteen cells to a row that is row 2, column 2, so
    // its 8 × 16 cell starts at x 16, y 32.
    const BitmapFont::Glyph* b = font->findGlyph(U'B');  // cell 34: column 2, row 2
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, engine::Rect(16, 32, 8, 16));
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 2);
    EXPECT_EQ(b->xAdvance, 10);
    const BitmapFont::Glyph* ni = font->findGlyph(U'你');
    ASSERT_NE(ni, nullptr);
    EXPECT_EQ(ni->rect, engine::Rect(0, 96, 16, 16));
    EXPECT_EQ(font->findGlyph(U'é'), nullptr);

    // Kerning belongs to an ordered pair: the reverse order gives 0.
    EXPECT_EQ(font->getKerning(U'A', U'V'), -2);
    EXPECT_EQ(font->getKerning(U'V', U'A'), 0);
}

TEST_F(BitmapFontTest, IsCachedPerResolvedPath) {
    writeMiniFont();
    BitmapFont* first = BitmapFont::getOrLoad("fonts/mini.fnt");
    // An absolute path and one with a detour must reach the same object, so the text passed in
    // can't serve as the cache key unresolved.
    EXPECT_EQ(BitmapFont::getOrLoad(resourceRoot + "fonts/mini.fnt"), first);
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/../fonts/mini.fnt"), first);
}

TEST_F(BitmapFontTest, MalformedTextGivesNullAndALogLine) {
    // Good lines from which the cases leave one out or spoil one. The junk string is built with
    // its length, 16, since its zero bytes would otherwise end it early. The highest code point is
    // 1114111, so id 1114112 is one too many.
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=8 height=8 xadvance=9 page=0\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"no common", page + glyph},
        {"zero line height", "common lineHeight=0 base=16\n" + page + glyph},
        {"line height not a number", "common lineHeight=abc base=16\n" + page + glyph},
        {"no page", common + glyph},
        {"page without file", common + "page id=0\n" + glyph},
        {"unterminated quote", common + "page id=0 file=\"p.png\n" + glyph},
        {"page ids with a gap", common + page + "page id=2 file=\"q.png\"\n" + glyph},
        {"same page twice", common + page + page + glyph},
        {"no char", common + page},
        {"char on a missing page",
         common + page + "char id=66 x=0 y=0 width=8 height=8 xadvance=9 page=1\n"},
        {"negative width", common + page + "char id=66 x=0 y=0 width=-8 height=8 page=0\n"},
        {"huge coordinate",
         common + page + "char id=66 x=99999999999 y=0 width=8 height=8 page=0\n"},
        {"char id past Unicode", common + page + "char id=1114112 width=8 height=8 page=0\n"},
        {"char without id", common + page + "char x=0 y=0 width=8 height=8\n"},
        {"kerning not a number", common + page + glyph + "kerning first=65 second=x amount=1\n"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so a line left by the one before can't satisfy the check.
        logLines.clear();
        BitmapFont* parsed = BitmapFont::parse(c.text, resourceRoot, "bad.fnt");
        EXPECT_EQ(parsed, nullptr) << c.name;
        if (parsed) parsed->release();
        EXPECT_TRUE(logged("bad.fnt")) << c.name;
    }
}

TEST_F(BitmapFontTest, ToleratesUnknownLinesKeysAndWindowsLineEnds) {
    // No picture is written for this font: parse only joins the folder and the page's file name,
    // and the path must come out without the carriage return.
    BitmapFont* font = BitmapFont::parse(
        "info face=\"Has Spaces\" unicode=1\r\n"
        "common lineHeight=30 base=24 extra=7\r\n"
        "page id=0 file=\"p.png\"\r\n"
        "something else entirely\r\n"
        "char id=65 x=1 y=2 width=3 height=4 xadvance=5 page=0 letter=\"A\"\r\n",
        "/fonts/", "ok.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Has Spaces");
    EXPECT_EQ(font->getLineHeight(), 30);
    EXPECT_EQ(font->getPagePaths()[0], "/fonts/p.png");
    ASSERT_NE(font->findGlyph(U'A'), nullptr);
    EXPECT_EQ(font->findGlyph(U'A')->rect, engine::Rect(1, 2, 3, 4));
    font->release();
}

TEST_F(BitmapFontTest, MissingFileOrPagePictureGivesNullAndALogLine) {
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/none.fnt"), nullptr);
    EXPECT_TRUE(logged("fonts/none.fnt"));

    writeText("fonts/nopage.fnt",
              "common lineHeight=20 base=16\npage id=0 file=\"nopage.png\"\n"
              "char id=65 x=0 y=0 width=8 height=8 xadvance=9 page=0\n");
    // Only lines from this load may count, and they must name the missing picture.
    logLines.clear();
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/nopage.fnt"), nullptr);
    EXPECT_TRUE(logged("nopage.png"));
}

}  // namespace
