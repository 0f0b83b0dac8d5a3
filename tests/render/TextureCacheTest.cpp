#include <iterator>

#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"

namespace render_test {
namespace {

using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public RenderFixture {
protected:
    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, EverySpellingOfOneFileIsOneEntry) {
    const std::string fullPath =
        writeSolidImage("ImgRes/BgTexture/jiao_bg.png", 8, 8, {1, 2, 3, 255});
    Texture2D* texture = cache.addImage("ImgRes/BgTexture/jiao_bg.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    for (const std::string& spelling :
         {std::string("./ImgRes/BgTexture/jiao_bg.png"),
          std::string("ImgRes/BgTexture/../BgTexture/jiao_bg.png"), fullPath}) {
        EXPECT_EQ(cache.addImage(spelling), texture) << spelling;
        EXPECT_EQ(cache.getTextureForKey(spelling), texture) << spelling;
    }
    EXPECT_EQ(cache.getTextureCount(), 1u);

    // Removed under another spelling than the one that loaded it.
    cache.removeTextureForKey(fullPath);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    cache.removeTextureForKey(fullPath);  // absent: no-op
    cache.removeTextureForKey("never/loaded.png");
}

TEST_F(TextureCacheTest, MissingOrUndecodableImagesGiveNullAndALogLine) {
    writeText("broken.png", "not an image at all");
    for (const char* name : {"absent.png", "broken.png"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_TRUE(logged(name));
        EXPECT_EQ(Sprite::create(name), nullptr);
    }
    EXPECT_EQ(cache.getTextureForKey("absent.png"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalLeavesShownTexturesDrawingAndTheNextLoadDecodesAgain) {
    writeSolidImage("a.png", 20, 20, {255, 0, 0, 255});
    Sprite* sprite = Sprite::create("a.png");
    sprite->setPosition(50.0f, 50.0f);
    scene->addChild(sprite);
    Texture2D* shown = sprite->getTexture();
    stepFrames(1);  // uploaded to the renderer

    cache.removeAllTextures();
    cache.removeTextureForKey("a.png");
    stepFrames(1);
    EXPECT_EQ(sprite->getTexture(), shown);
    EXPECT_TRUE(near(designPixel(50.0f, 50.0f), {255, 0, 0, 255}));

    // The file changed on disk: a new load sees the new pixels.
    writeSolidImage("a.png", 20, 20, {0, 0, 255, 255});
    Sprite* again = Sprite::create("a.png");
    EXPECT_NE(again->getTexture(), shown);
    again->setPosition(150.0f, 50.0f);
    scene->addChild(again);
    stepFrames(1);
    EXPECT_TRUE(near(designPixel(150.0f, 50.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(50.0f, 50.0f), {255, 0, 0, 255}));
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesHeldByNodesOrCachedFrames) {
    writeSolidImage("shown.png", 4, 4, {255, 0, 0, 255});
    writeSolidImage("framed.png", 4, 4, {0, 255, 0, 255});
    writeSolidImage("idle.png", 4, 4, {0, 0, 255, 255});
    scene->addChild(Sprite::create("shown.png"));
    SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::createWithTexture(cache.addImage("framed.png")), "framed");
    cache.addImage("idle.png");
    engine::AutoreleasePool::getInstance().clear();  // as at the end of a frame

    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("shown.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("framed.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("idle.png"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 2u);

    // Once the frames go, their texture is unused too.
    SpriteFrameCache::getInstance().removeSpriteFrames();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("framed.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("shown.png"), nullptr);
}

TEST_F(TextureCacheTest, ImagesFromMemoryLiveUnderTheirKey) {
    const std::string path = writeSolidImage("icon.png", 10, 10, {0, 255, 0, 255});
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});

    Texture2D* icon = cache.addImageData(bytes.data(), bytes.size(), "promo_icon_7");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(cache.getTextureForKey("promo_icon_7"), icon);
    Sprite* sprite = Sprite::createWithTexture(cache.getTextureForKey("promo_icon_7"));
    sprite->setPosition(100.0f, 100.0f);
    scene->addChild(sprite);
    stepFrames(1);
    EXPECT_TRUE(near(designPixel(100.0f, 100.0f), {0, 255, 0, 255}));

    // A later image under the same key replaces it; garbage is refused.
    Texture2D* replacement = cache.addImageData(bytes.data(), bytes.size(), "promo_icon_7");
    EXPECT_NE(replacement, icon);
    EXPECT_EQ(cache.getTextureForKey("promo_icon_7"), replacement);
    logLines.clear();
    EXPECT_EQ(cache.addImageData("junk", 4, "promo_icon_8"), nullptr);
    EXPECT_TRUE(logged("promo_icon_8"));
    EXPECT_EQ(cache.getTextureForKey("promo_icon_8"), nullptr);
    cache.removeTextureForKey("promo_icon_7");
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

}  // namespace
}  // namespace render_test
