/*
 * Checks text widths measured from real font files, and the choice of font when a label names a
 * system font instead of a file. Widths are compared with each other, not with fixed numbers, so
 * the tests do not hang on exact glyph metrics.
 */
#include <gtest/gtest.h>

#include "engine/text/TtfMeasure.h"

namespace {

using engine::TtfMeasure;

class TtfMeasureTest : public ::testing::Test {
protected:
    // The measurer is one shared instance, so it is purged after each test.
    void TearDown() override { TtfMeasure::getInstance().purge(); }
    TtfMeasure& ttf = TtfMeasure::getInstance();
};

TEST_F(TtfMeasureTest, WidthGrowsWithTheTextAndTheSize) {
    const auto empty = ttf.widthWithFile(TtfMeasure::kLatinFont, 24, "");
    const auto hello = ttf.widthWithFile(TtfMeasure::kLatinFont, 24, "Hello");
    const auto helloWorld = ttf.widthWithFile(TtfMeasure::kLatinFont, 24, "Hello world");
    const auto small = ttf.widthWithFile(TtfMeasure::kLatinFont, 12, "Hello world");
    // Each result may be empty, so it is tested before it is dereferenced. Empty text still has to
    // give a value, namely 0.
    ASSERT_TRUE(empty && hello && helloWorld && small);
    EXPECT_EQ(*empty, 0.0f);
    EXPECT_GT(*hello, 0.0f);
    EXPECT_GT(*helloWorld, *hello);
    EXPECT_LT(*small, *helloWorld);
    // Roughly proportional to the point size.
    EXPECT_NEAR(*small * 2.0f, *helloWorld, *helloWorld * 0.1f);

    const auto chinese = ttf.widthWithFile(TtfMeasure::kCjkFont, 24, "你好世界");
    const auto shorter = ttf.widthWithFile(TtfMeasure::kCjkFont, 24, "你好");
    ASSERT_TRUE(chinese && shorter);
    EXPECT_GT(*chinese, *shorter);
    EXPECT_GT(*shorter, 0.0f);
}

TEST_F(TtfMeasureTest, SystemFontNamesMapToTheInstalledFonts) {
    EXPECT_EQ(TtfMeasure::systemFontFile("Arial", "Score: 10"), TtfMeasure::kLatinFont);
    EXPECT_EQ(TtfMeasure::systemFontFile("", "abc"), TtfMeasure::kLatinFont);
    // Two Chinese characters among digits are enough to override the Latin font that "Arial" gets
    // above.
    EXPECT_EQ(TtfMeasure::systemFontFile("Arial", "得分 10"), TtfMeasure::kCjkFont);
    EXPECT_EQ(TtfMeasure::systemFontFile("Helvetica", "こんにちは"), TtfMeasure::kCjkFont);
}

TEST_F(TtfMeasureTest, LabelRuleUsesTheFileWhenItExistsElseTheSystemFont) {
    const float byFile = ttf.width(TtfMeasure::kCjkFont, 20, "Hello");
    // The named file wins even for Latin text, for which the system rule would pick the Latin
    // font.
    EXPECT_EQ(byFile, *ttf.widthWithFile(TtfMeasure::kCjkFont, 20, "Hello"));
    // "Marker Felt" is no file here: the system font stands in.
    EXPECT_EQ(ttf.width("Marker Felt", 20, "Hello"),
              *ttf.widthWithFile(TtfMeasure::kLatinFont, 20, "Hello"));
    EXPECT_EQ(ttf.width("Marker Felt", 20, "你好"),
              *ttf.widthWithFile(TtfMeasure::kCjkFont, 20, "你好"));
    EXPECT_NE(byFile, ttf.width("Marker Felt", 20, "Hello"));  // two different fonts
    // Asked for a file directly, the measurer does not fall back to another font.
    EXPECT_FALSE(ttf.widthWithFile("fonts/no-such-font.ttf", 20, "Hello"));
}

}  // namespace
