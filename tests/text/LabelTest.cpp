/*
 * Checks the two picture-based labels, one cutting characters from a grid of equal cells and one
 * using a bitmap font. The tests write a small picture or font where they need one, create a label
 * and read its size straight after a change. Pixels are read only once the label is in the scene
 * and a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelBMFont.h"

namespace {

using engine::Color4B;
using engine::LabelAtlas;
using engine::LabelBMFont;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using render_test::Rgba;

// Cell colours of the 3 × 2 test atlas, in cell order.
const Color4B kCellColors[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                               {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

class LabelTest : public text_test::TextFixture {
protected:
    // A 32 × 20 picture of 10 × 10 cells (two spare columns of pixels on the
    // right, which hold no whole cell).
    void writeAtlas() {
        // Pixel (25, 13) is in row 1, column 2, so it takes colour 5. The spare columns are
        // handled first, since x 31 would count as column 3 and, in the lower row, index past the
        // six colours.
        writeImage("atlas.png", 32, 20, [](int x, int y) {
            if (x >= 30) return Color4B(255, 255, 255, 255);
            return kCellColors[(y / 10) * 3 + x / 10];
        });
    }
};

TEST_F(LabelTest, AtlasCellsRunRowMajorFromTheStartCharacter) {
    writeAtlas();
    LabelAtlas* label = LabelAtlas::create("", "atlas.png", 10, 10, U'0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColumns(), 3);
    EXPECT_EQ(label->getRows(), 2);
    // The cell follows from the distance to '0': for '5', 5 / 3 is row 1 and 5 % 3 is column 2,
    // hence (20, 10). '6' is the first character past the six cells and '/' the last before '0'.
    const struct {
        char32_t c;
        bool has;
        Rect cell;
    } cases[] = {
        {U'0', true, {0, 0, 10, 10}},
        {U'2', true, {20, 0, 10, 10}},
        {U'3', true, {0, 10, 10, 10}},
        {U'5', true, {20, 10, 10, 10}},
        {U'6', false, {}},
        {U'/', false, {}},
        {U'\U0001F600', false, {}},
    };
    for (const auto& c : cases) {
        Rect cell;
        EXPECT_EQ(label->getCellRect(c.c, &cell), c.has) << static_cast<int>(c.c);
        if (c.has) {
            EXPECT_EQ(cell, c.cell) << static_cast<int>(c.c);
        }
    }
}

TEST_F(LabelTest, AtlasContentSizeCountsCharactersAndFollowsTheText) {
    writeAtlas();
    LabelAtlas* label = LabelAtlas::create("123", "atlas.png", 10, 10, U'0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setString(";9:");  // characters without a cell still take their place
    EXPECT_EQ(label->getString(), ";9:");
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 10));
}

TEST_F(LabelTest, AtlasDrawsEachCharactersCellTintedAndFaded) {
    writeAtlas();
    LabelAtlas* label = LabelAtlas::create("53x", "atlas.png", 10, 10, U'0');
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);
    scene->addChild(label);
    stepFrames(1);
    EXPECT_TRUE(render_test::near(designPixel(25, 25), Rgba{255, 0, 255, 255}));
    EXPECT_TRUE(render_test::near(designPixel(35, 25), Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(render_test::near(designPixel(45, 25), Rgba{0, 0, 0, 255}));  // 'x' has no cell

    label->setColor({0, 255, 255});
    label->setOpacity(128);
    stepFrames(1);
    // Yellow times the tint (0, 255, 255) leaves pure green, and opacity 128 over black brings it
    // to about 128; the tolerance of 4 allows for rounding.
    EXPECT_TRUE(render_test::near(designPixel(35, 25), Rgba{0, 128, 0, 255}, 4))
        << designPixel(35, 25);
}

TEST_F(LabelTest, AtlasThatCannotBeUsedGivesNullAndALogLine) {
    writeAtlas();
    EXPECT_EQ(LabelAtlas::create("1", "missing.png", 10, 10, U'0'), nullptr);
    EXPECT_TRUE(logged("missing.png"));
    // A width of 33 fails because the 32-wide picture holds no whole column of that size.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{33, 10}}) {
        logLines.clear();
        EXPECT_EQ(LabelAtlas::create("1", "atlas.png", w, h, U'0'), nullptr) << w << "x" << h;
        EXPECT_TRUE(logged("atlas.png")) << w << "x" << h;
    }
}

TEST_F(LabelTest, BitmapFontLabelSizesWrapsAndDrawsInItsColour) {
    writeMiniFont();
    LabelBMFont* label = LabelBMFont::create("ab你好世界cd", "fonts/mini.fnt", 60.0f);
    ASSERT_NE(label, nullptr);
    // Letters advance 10 and the Chinese characters 20, so "ab你好" fills the 60 exactly and the
    // rest makes a second line of 20.
    EXPECT_EQ(label->getContentSize(), Size(60, 40));
    EXPECT_EQ(label->getLayout().getLines().size(), 2u);
    label->setLineHeight(65.0f);
    EXPECT_EQ(label->getContentSize(), Size(60, 130));
    // Zero goes back to the font's own line height. A zero maximum width, further down, turns
    // wrapping off: 4 × 10 + 4 × 20 = 120 on one line.
    label->setLineHeight(0.0f);
    EXPECT_EQ(label->getLineHeight(), 20.0f);
    label->setMaxLineWidth(0.0f);
    EXPECT_EQ(label->getContentSize(), Size(120, 20));

    label->setString("a");
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    scene->addChild(label);
    stepFrames(1);
    // 'a' covers x 11..19, y 12..28 (x offset 1, y offset 2 below the 20-high line).
    EXPECT_TRUE(render_test::near(designPixel(15, 20), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(render_test::near(designPixel(15, 10), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(render_test::near(designPixel(25, 20), Rgba{0, 0, 0, 255}));
}

TEST_F(LabelTest, BitmapFontLabelSkipsMissingGlyphsWithALogLine) {
    writeMiniFont();
    // The literal is split because the hex escape would otherwise take the b as another digit. The
    // missing glyph adds no width, so the label is 10 + 10 = 20 wide; in an atlas label such a
    // character keeps its place.
    LabelBMFont* label = LabelBMFont::create(
        "a\xE2\x98\x83"
        "b",
        "fonts/mini.fnt");  // a☃b
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    EXPECT_TRUE(logged("not in"));
}

TEST_F(LabelTest, BitmapFontLabelWithoutAFontGivesNull) {
    EXPECT_EQ(LabelBMFont::create("a", "fonts/none.fnt"), nullptr);
    EXPECT_TRUE(logged("fonts/none.fnt"));
}

}  // namespace
