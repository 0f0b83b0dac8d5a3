/*
 * Exercises the static helpers of QFGameShared that build frame animations and button rebounds and
 * that free image memory. The fixture writes tiny pictures and loads one sheet into the frame
 * cache; the tests then look at the finished action, at a node's scale after each drawn frame, or
 * at what the caches still hold. The caches are shared by the whole process, so what a helper
 * loads or removes is visible to the checks through the same cache instances.
 */
#include <array>

#include "data/QFGameShared.h"
#include "engine/actions/Sequence.h"
#include "engine/resources/Animate.h"
#include "render/RenderFixture.h"

namespace {

// A headless scene with a sheet "ImgRes/hall.plist" of the frames xt_1.png to
// xt_3.png over "ImgRes/hall.png", and loose pictures pics/fire_1.png and
// pics/fire_2.png.
class QFGameSharedResourcesTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Twelve by four pixels hold the three 4 x 4 frames side by side, at x = 0, 4 and 8.
        writeSolidImage("ImgRes/hall.png", 12, 4, {255, 255, 255, 255});
        std::string frames;
        for (int i = 0; i < 3; ++i)
            frames += "<key>xt_" + std::to_string(i + 1) + ".png</key><dict><key>x</key><integer>" +
                      std::to_string(i * 4) +
                      "</integer><key>y</key><integer>0</integer><key>width</key><integer>4</"
                      "integer><key>height</key><integer>4</integer></dict>";
        writeText("ImgRes/hall.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>"
                  "frames</key><dict>" +
                      frames + "</dict></dict></plist>");
        // These are only written to disk; a texture exists once a test or a helper loads it.
        for (const char* name : {"pics/fire_1.png", "pics/fire_2.png", "ImgRes/other.png"})
            writeSolidImage(name, 2, 2, {255, 0, 0, 255});
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty frame cache.
        ASSERT_TRUE(frameCache().addSpriteFramesWithFile("ImgRes/hall.plist"));
    }

    void TearDown() override {
        // Dropped before the base fixture is taken down, the reverse of the order in which they
        // came up.
        QFGameShared::destroyInstance();
        RenderFixture::TearDown();
    }

    static engine::SpriteFrameCache& frameCache() {
        return engine::SpriteFrameCache::getInstance();
    }
    static engine::TextureCache& textures() { return engine::TextureCache::getInstance(); }
};

TEST_F(QFGameSharedResourcesTest, FrameAnimationsFromTheFrameCacheOrFromPictures) {
    // Both ends of the range count and the last argument is the time per frame: 3 frames of 0.12 s
    // last 0.36 s.
    const engine::Animate* fromCache = QFGameShared::createAnimate("xt_%d.png", 1, 3, 0.12f);
    ASSERT_NE(fromCache, nullptr);
    const auto& frames = fromCache->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 3u);
    // Compares pointers: the animation must use the cached frames themselves, not equal copies.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frameCache().findSpriteFrame("xt_" + std::to_string(i + 1) + ".png"));
    EXPECT_FLOAT_EQ(fromCache->getDuration(), 0.36f);

    // Of the numbers 2 to 5 only 2 and 3 exist, so two frames remain. When no frame is left the
    // result is null rather than an empty animation, so callers have to check it before running
    // it.
    const engine::Animate* gaps = QFGameShared::createAnimate("xt_%d.png", 2, 5, 0.1f);
    ASSERT_NE(gaps, nullptr);
    EXPECT_EQ(gaps->getAnimation()->getFrames().size(), 2u) << "missing frames are left out";
    EXPECT_EQ(QFGameShared::createAnimate("none_%d.png", 1, 2, 0.1f), nullptr);
    EXPECT_EQ(QFGameShared::createAnimate("xt_%d.png", 3, 1, 0.1f), nullptr) << "empty range";

    // Here the pattern names picture files; each is loaded into the texture cache under its path,
    // where the check finds the second one.
    const engine::Animate* fromFiles =
        QFGameShared::createAnimateByTexture("pics/fire_%d.png", 1, 2, 0.15f);
    ASSERT_NE(fromFiles, nullptr);
    ASSERT_EQ(fromFiles->getAnimation()->getFrames().size(), 2u);
    EXPECT_EQ(fromFiles->getAnimation()->getFrames()[1]->getTexture(),
              textures().getTextureForKey("pics/fire_2.png"));
    EXPECT_FLOAT_EQ(fromFiles->getDuration(), 0.3f);
    EXPECT_EQ(QFGameShared::createAnimateByTexture("xt_%d.png", 1, 2, 0.1f), nullptr)
        << "frame names are no picture files";
}

TEST_F(QFGameSharedResourcesTest, ReboundsStepThroughTheirScales) {
    using Steps = std::array<std::array<float, 2>, 6>;
    // Each step is the x and y scale expected at the end of one 0.1 s part, and six parts make up
    // the 0.6 s. The first rebound scales both axes alike; the second squeezes them in turn and
    // comes to rest at 1, 1.
    const struct {
        const char* name;
        engine::Sequence* (*make)();
        Steps steps;
    } cases[] = {
        {"rebound",
         QFGameShared::createReboundAnimate,
         {{{0.85f, 0.85f}, {1, 1}, {0.925f, 0.925f}, {1, 1}, {0.975f, 0.975f}, {1, 1}}}},
        {"rebound2",
         QFGameShared::createRebound2Animate,
         {{{0.7f, 1}, {1, 0.7f}, {0.85f, 1}, {1, 0.985f}, {0.95f, 1}, {1, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* button = engine::Node::create();
        scene->addChild(button);
        engine::Sequence* rebound = c.make();
        ASSERT_NE(rebound, nullptr);
        EXPECT_FLOAT_EQ(rebound->getDuration(), 0.6f);
        button->runAction(rebound);
        // One drawn frame covers exactly one part, so the scale is read at its target and not on
        // the way; the tolerance takes up float rounding.
        for (const auto& [x, y] : c.steps) {
            director->drawFrame(0.1f);
            EXPECT_NEAR(button->getScaleX(), x, 1e-4f);
            EXPECT_NEAR(button->getScaleY(), y, 1e-4f);
        }
        // Six additions of 0.1f need not reach 0.6f exactly, so one more frame makes sure the
        // sequence has ended and left the node.
        director->drawFrame(0.1f);
        EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(QFGameSharedResourcesTest, ReleasesImageMemoryBySheetPictureOrWhole) {
    ASSERT_NE(textures().addImage("ImgRes/other.png"), nullptr);
    // Gives removeAllImgRes an animation to clear, so that the count of 0 at the end proves
    // something.
    engine::AnimationCache::getInstance().addAnimation(engine::Animation::create(), "walk");

    // The argument is the bare name; the helper adds the ImgRes folder and the extension. The
    // sheet and its texture must stay.
    QFGameShared::removeOnePngFile("other");
    EXPECT_EQ(textures().getTextureForKey("ImgRes/other.png"), nullptr);
    EXPECT_NE(textures().getTextureForKey("ImgRes/hall.png"), nullptr);
    EXPECT_NE(frameCache().findSpriteFrame("xt_1.png"), nullptr);

    // Removes the frames, the mark that the sheet is loaded, and the texture under it. If the mark
    // stayed, the sheet could pass for loaded while its frames were gone.
    QFGameShared::removeOnePlistFile("hall");
    EXPECT_EQ(frameCache().findSpriteFrame("xt_1.png"), nullptr);
    EXPECT_FALSE(frameCache().isSpriteFramesWithFileLoaded("ImgRes/hall.plist"));
    EXPECT_EQ(textures().getTextureForKey("ImgRes/hall.png"), nullptr);
    QFGameShared::removeOnePlistFile("hall");  // twice is harmless

    // Loading the sheet again shows that its removal was complete. The picture from pics lies
    // outside ImgRes, so the last call has to clear more than that folder.
    ASSERT_TRUE(frameCache().addSpriteFramesWithFile("ImgRes/hall.plist"));
    ASSERT_NE(textures().addImage("pics/fire_1.png"), nullptr);
    QFGameShared::removeAllImgRes();
    EXPECT_EQ(engine::AnimationCache::getInstance().getAnimationCount(), 0u);
    EXPECT_EQ(frameCache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(textures().getTextureCount(), 0u);
}

}  // namespace
