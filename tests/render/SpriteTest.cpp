#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"

namespace render_test {
namespace {

using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

class SpriteTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writeJewelSheet();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/jewels.plist"));
    }
};

TEST_F(SpriteTest, CreatesFromFilesFramesAndTextures) {
    const std::string fullPath = writeSolidImage("MiniGames/bg.png", 30, 12, {9, 9, 9, 255});
    for (Sprite* sprite : {Sprite::create("MiniGames/bg.png"), Sprite::create(fullPath),
                           Sprite::createWithTexture(
                               engine::TextureCache::getInstance().addImage("MiniGames/bg.png"))}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(30.0f, 12.0f));
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(sprite->isCascadeOpacityEnabled());
        EXPECT_FALSE(sprite->isCascadeColorEnabled());
        ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    }
    engine::SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame("red.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrame(frame);
    EXPECT_TRUE(fromFrame->isFrameDisplayed(frame));
    EXPECT_EQ(fromFrame->getContentSize(), Size(20.0f, 10.0f));

    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(SpriteTest, FrameSwapKeepsFlipsAnchorColourAndOpacity) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setFlippedX(true);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setColor({255, 255, 255});
    sprite->setOpacity(255);
    sprite->setPosition(20.0f, 20.0f);
    scene->addChild(sprite);

    ASSERT_TRUE(sprite->setSpriteFrame("green.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20.0f, 20.0f));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_TRUE(
        sprite->isFrameDisplayed(SpriteFrameCache::getInstance().findSpriteFrame("green.png")));
    stepFrames(1);
    // Still mirrored: the trimmed picture sits at x 28..38 instead of 22..32.
    EXPECT_TRUE(near(designPixel(37.0f, 30.0f), {0, 255, 0, 255}));
    EXPECT_EQ(designPixel(23.0f, 30.0f), (Rgba{0, 0, 0, 255}));

    // A missing frame keeps the old picture.
    engine::SpriteFrame* before = sprite->getSpriteFrame();
    logLines.clear();
    EXPECT_FALSE(sprite->setSpriteFrame("nowhere.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(20.0f, 20.0f));
    EXPECT_TRUE(logged("nowhere.png"));

    // Swaps keep colour and opacity too.
    sprite->setColor({125, 125, 125});
    sprite->setOpacity(200);
    sprite->setSpriteFrame("red.png");
    EXPECT_EQ(sprite->getColor(), engine::Color3B(125, 125, 125));
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(SpriteTest, TextureSwapShowsTheWholeImageAndTheSpriteStillReportsAFrame) {
    writeSolidImage("zdx_sb_xf.png", 30, 40, {0, 0, 255, 255});
    Sprite* sprite = Sprite::createWithSpriteFrameName("green.png");
    sprite->setFlippedY(true);
    sprite->setPosition(100.0f, 100.0f);
    scene->addChild(sprite);

    ASSERT_TRUE(sprite->setTexture("zdx_sb_xf.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(30.0f, 40.0f));
    EXPECT_TRUE(sprite->isFlippedY());
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), sprite->getTexture());
    EXPECT_EQ(frame->getRect(), engine::Rect(0.0f, 0.0f, 30.0f, 40.0f));

    // A copy made from the reported frame shows the same picture.
    Sprite* copy = Sprite::createWithSpriteFrame(frame);
    copy->setPosition(150.0f, 100.0f);
    scene->addChild(copy);
    stepFrames(1);
    EXPECT_TRUE(near(designPixel(100.0f, 100.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(150.0f, 118.0f), {0, 0, 255, 255}));

    logLines.clear();
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_TRUE(logged("missing.png"));
}

TEST_F(SpriteTest, ChildrenDrawInTheSpritesSpace) {
    Sprite* parent = Sprite::createWithSpriteFrameName("red.png");  // 20 × 10
    parent->setPosition(100.0f, 100.0f);
    parent->setScale(2.0f);
    scene->addChild(parent);
    Sprite* child = Sprite::createWithSpriteFrameName("blue.png");
    child->setPosition(0.0f, 0.0f);  // on the parent's bottom-left corner
    parent->addChild(child);
    stepFrames(1);
    // The parent spans x 80..120, y 90..110; the child, doubled, is centred
    // on (80, 90) and shows its blue upper half above.
    EXPECT_TRUE(near(designPixel(80.0f, 96.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(110.0f, 100.0f), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace render_test
