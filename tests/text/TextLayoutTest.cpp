#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using engine::TextAlignment;
using engine::TextLayout;
using text_test::kCjkAdvance;
using text_test::kLatinAdvance;

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class TextLayoutTest : public text_test::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        writeMiniFont();
        font = engine::BitmapFont::getOrLoad("fonts/mini.fnt");
        ASSERT_NE(font, nullptr);
    }

    TextLayout layout(const std::string& text, float maxWidth,
                      TextAlignment alignment = TextAlignment::Left, float lineHeight = 0.0f) {
        return TextLayout(*font, engine::Utf8::decode(text), maxWidth, alignment, lineHeight);
    }

    static std::vector<std::string> lines(const TextLayout& l) {
        std::vector<std::string> out;
        for (const std::u32string& line : l.getLines())
            out.push_back(toUtf8(line));
        return out;
    }

    engine::BitmapFont* font = nullptr;
};

TEST_F(TextLayoutTest, WrapsLatinAtWordsAndCjkBetweenCharacters) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        float maxWidth;
        Lines expected;
    } cases[] = {
        {"hello world", 0.0f, {"hello world"}},
        {"hello world", 60.0f, {"hello", "world"}},
        // Exactly full lines stay one line.
        {"hello", 50.0f, {"hello"}},
        // A Latin word is never split while it fits a line of its own.
        {"aa bbbb", 50.0f, {"aa", "bbbb"}},
        // CJK breaks between any two characters, Latin words stay whole.
        {"ab你好世界cd", 60.0f, {"ab你好", "世界cd"}},
        {"hi 你好世界 ok", 50.0f, {"hi 你", "好世", "界 ok"}},
        {"你好世界中文", 45.0f, {"你好", "世界", "中文"}},
        {"word中文word", 50.0f, {"word", "中文", "word"}},
        // Spaces at a wrap vanish; leading spaces of a paragraph stay.
        {"ab     cd", 30.0f, {"ab", "cd"}},
        {"  ab", 0.0f, {"  ab"}},
        // Wider than a whole line: cut between letters.
        {"abcdefgh", 50.0f, {"abcde", "fgh"}},
        // Explicit line ends, empty lines kept.
        {"ab\ncd", 0.0f, {"ab", "cd"}},
        {"ab\n\ncd", 100.0f, {"ab", "", "cd"}},
        // A line narrower than one glyph still holds one.
        {"你好", 5.0f, {"你", "好"}},
    };
    for (const auto& c : cases) {
        const TextLayout l = layout(c.text, c.maxWidth);
        EXPECT_EQ(lines(l), c.expected) << c.text << " at " << c.maxWidth;
        if (c.maxWidth < kCjkAdvance) continue;  // too narrow for any glyph
        for (float width : l.getLineWidths())
            EXPECT_LE(width, c.maxWidth) << c.text << " at " << c.maxWidth;
    }
}

TEST_F(TextLayoutTest, BoxIsTheMaxWidthTimesLinesOfTheLineHeight) {
    const TextLayout natural = layout("ab你", 0.0f);
    EXPECT_EQ(natural.getSize(), engine::Size(2 * kLatinAdvance + kCjkAdvance, 20.0f));

    const TextLayout wrapped = layout("ab你好世界cd", 60.0f);
    EXPECT_EQ(wrapped.getSize(), engine::Size(60.0f, 40.0f));

    const TextLayout tall = layout("ab你好世界cd", 60.0f, TextAlignment::Left, 65.0f);
    EXPECT_EQ(tall.getSize(), engine::Size(60.0f, 130.0f));
    // The first glyph of each line hangs its y offset (2) below the line top.
    ASSERT_EQ(tall.getGlyphs().size(), 8u);
    EXPECT_EQ(tall.getGlyphs()[0].origin, engine::Vec2(1.0f, 130.0f - 2.0f - 16.0f));
    const auto& second = tall.getGlyphs()[4];  // 世, first of line two
    EXPECT_EQ(second.origin, engine::Vec2(2.0f, 130.0f - 65.0f - 2.0f - 16.0f));
}

TEST_F(TextLayoutTest, AlignsEachLineInsideTheBox) {
    const struct {
        TextAlignment alignment;
        float firstLineX;   // "ab" is 20 wide in a 60 wide box
        float secondLineX;  // "cdef" is 40 wide
    } cases[] = {
        {TextAlignment::Left, 0.0f, 0.0f},
        {TextAlignment::Center, 20.0f, 10.0f},
        {TextAlignment::Right, 40.0f, 20.0f},
    };
    for (const auto& c : cases) {
        const TextLayout l = layout("ab cdef", 60.0f, c.alignment);
        ASSERT_EQ(l.getGlyphs().size(), 6u);
        EXPECT_FLOAT_EQ(l.getGlyphs()[0].origin.x, c.firstLineX + 1.0f);
        EXPECT_FLOAT_EQ(l.getGlyphs()[2].origin.x, c.secondLineX + 1.0f);
    }
}

TEST_F(TextLayoutTest, SkipsMissingGlyphsAndAppliesKerning) {
    const TextLayout l = layout(
        "a\xC3\xA9"
        "b",
        0.0f);  // é is not in the font
    EXPECT_EQ(lines(l), std::vector<std::string>{"ab"});
    EXPECT_EQ(l.getMissingCount(), 1u);
    EXPECT_FLOAT_EQ(l.getSize().width, 2 * kLatinAdvance);

    const TextLayout kerned = layout("AV", 0.0f);
    EXPECT_FLOAT_EQ(kerned.getSize().width, 2 * kLatinAdvance - 2.0f);
    EXPECT_FLOAT_EQ(kerned.getGlyphs()[1].origin.x, kLatinAdvance - 2.0f + 1.0f);

    // Spaces advance but draw nothing.
    EXPECT_EQ(layout("a b", 0.0f).getGlyphs().size(), 2u);
    EXPECT_TRUE(layout("", 100.0f).getLines().empty());
}

TEST(Utf8Test, DecodesAndReplacesBadSequencesOneForOne) {
    EXPECT_EQ(engine::Utf8::decode("a\xE4\xBD\xA0"
                                   "b"),
              U"a你b");
    EXPECT_EQ(engine::Utf8::decode("\xF0\x9F\x98\x80"), U"\U0001F600");
    // A stray continuation byte, a truncated sequence, an overlong '/', a surrogate.
    EXPECT_EQ(engine::Utf8::decode("a\x80z"), U"a\uFFFDz");
    EXPECT_EQ(engine::Utf8::decode("a\xE4\xBDz"), U"a\uFFFDz");
    EXPECT_EQ(engine::Utf8::decode("\xC0\xAF"), U"\uFFFD");
    EXPECT_EQ(engine::Utf8::decode("\xED\xA0\x80"), U"\uFFFD");
    EXPECT_TRUE(engine::Utf8::containsCjk("abc 好"));
    EXPECT_TRUE(engine::Utf8::containsCjk("\xEF\xBC\x8C"));  // full-width comma
    EXPECT_FALSE(engine::Utf8::containsCjk("Hello, world"));
}

}  // namespace
