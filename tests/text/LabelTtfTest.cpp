/*
 * Checks labels drawn from system fonts by comparing their size with the separate measurer and
 * counting lit pixels inside their box. Glyph shapes depend on the fonts installed, so the tests
 * use lower bounds and ratios instead of exact pictures. Sizes follow a text change at once, while
 * pixels need a stepped frame first.
 */
#include "TextFixture.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TtfMeasure.h"

namespace text_test {
namespace {

using engine::LabelTTF;
using engine::TtfMeasure;
using render_test::Rgba;

class LabelTtfTest : public TextFixture {
protected:
    // The measurer is a shared instance that outlives the test, so it is purged here before the
    // base class clears the rest.
    void TearDown() override {
        TtfMeasure::getInstance().purge();
        TextFixture::TearDown();
    }

    // Pixels of the label's box that are not black, and whether every one of
    // them is a shade of `tint` (channels in the same proportion).
    struct Ink {
        int count = 0;
        bool onlyTint = true;
    };
    Ink inkInside(const LabelTTF* label, const Rgba& tint) {
        const engine::Rect box = label->getBoundingBox();
        Ink ink;
        for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); y += 1.0f)
            for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); x += 1.0f) {
                const Rgba p = designPixel(x, y);
                if (p.r == 0 && p.g == 0 && p.b == 0) continue;
                ++ink.count;
                // Only channels that are zero in the tint are checked, with up to 2 let through.
                // For a red tint, (90, 1, 0) passes and (90, 5, 0) clears the flag.
                if ((tint.r == 0 && p.r > 2) || (tint.g == 0 && p.g > 2) ||
                    (tint.b == 0 && p.b > 2))
                    ink.onlyTint = false;
            }
        return ink;
    }
};

TEST_F(LabelTtfTest, DrawsTintedTextInsideItsBoxAtTheMeasuredWidth) {
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getContentSize().width,
                TtfMeasure::getInstance().width("Arial", 24, "Hello"), 1.0f);
    EXPECT_GT(label->getContentSize().height, 20.0f);
    label->setColor({255, 0, 0});
    label->setPosition(100.0f, 150.0f);
    scene->addChild(label);
    stepFrames(1);
    const Ink ink = inkInside(label, {255, 0, 0, 255});
    EXPECT_GT(ink.count, 40);
    EXPECT_TRUE(ink.onlyTint);
    // Nothing outside the box.
    EXPECT_EQ(designPixel(100.0f, label->getBoundingBox().getMaxY() + 3.0f), (Rgba{0, 0, 0, 255}));

    // Chinese falls to the CJK system font and still draws.
    label->setString("你好");
    stepFrames(1);
    EXPECT_NEAR(label->getContentSize().width, TtfMeasure::getInstance().width("Arial", 24, "你好"),
                1.0f);
    EXPECT_GT(inkInside(label, {255, 0, 0, 255}).count, 40);

    // Empty text: one line high, nothing drawn.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.0f);
    EXPECT_GT(label->getContentSize().height, 0.0f);
    // Empty text has no texture, so the frame below has nothing to draw for this label even though
    // its box keeps a height.
    EXPECT_EQ(label->getTexture(), nullptr);
    stepFrames(1);
    EXPECT_EQ(designPixel(100.0f, 150.0f), (Rgba{0, 0, 0, 255}));
}

TEST_F(LabelTtfTest, WrapsAtTheMaximumLineWidth) {
    LabelTTF* oneLine = LabelTTF::create("one two three four", "Arial", 16);
    LabelTTF* wrapped =
        LabelTTF::create("one two three four", "Arial", 16, 60.0f, engine::TextAlignment::Center);
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_GT(oneLine->getContentSize().width, 60.0f);
    EXPECT_LE(wrapped->getContentSize().width, 60.0f);
    // Asking for 2.5 times the height of one line rules out a mere two lines without fixing the
    // exact spacing; the explicit line break below needs 1.8 times for the same reason.
    EXPECT_GE(wrapped->getContentSize().height, 2.5f * oneLine->getContentSize().height);
    LabelTTF* lines = LabelTTF::create("a\nb", "Arial", 16);
    EXPECT_GE(lines->getContentSize().height, 1.8f * oneLine->getContentSize().height);
}

}  // namespace
}  // namespace text_test
