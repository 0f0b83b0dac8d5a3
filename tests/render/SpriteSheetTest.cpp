#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"

namespace render_test {
namespace {

using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::TextureCache;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

class SpriteSheetTest : public RenderFixture {
protected:
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteSheetTest, TrimmedAndRotatedFramesHaveTheirOriginalSizeAndDrawInPlace) {
    writeJewelSheet();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    EXPECT_EQ(frames.getSpriteFrameCount(), 3u);

    Sprite* green = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getContentSize(), Size(20.0f, 20.0f));
    green->setAnchorPoint({0.0f, 0.0f});
    green->setPosition(20.0f, 20.0f);
    scene->addChild(green);
    Sprite* blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getContentSize(), Size(8.0f, 12.0f));
    blue->setPosition(100.0f, 150.0f);
    scene->addChild(blue);
    stepFrames(1);

    // The trimmed picture sits at x 22..32, y 22..38 of the 20..40 box.
    EXPECT_TRUE(near(designPixel(23.0f, 30.0f), kGreen));
    EXPECT_TRUE(near(designPixel(31.0f, 37.0f), kGreen));
    EXPECT_TRUE(near(designPixel(27.0f, 23.0f), kGreen));
    EXPECT_EQ(designPixel(21.0f, 30.0f), kBlack);
    EXPECT_EQ(designPixel(35.0f, 30.0f), kBlack);
    EXPECT_EQ(designPixel(27.0f, 39.0f), kBlack);
    EXPECT_EQ(designPixel(27.0f, 21.0f), kBlack);
    // The rotated picture is shown upright: blue above, yellow below.
    EXPECT_TRUE(near(designPixel(100.0f, 154.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(100.0f, 146.0f), {255, 255, 0, 255}));
    EXPECT_EQ(designPixel(105.0f, 150.0f), kBlack);

    // Flipping mirrors the whole original picture: the trim moves across.
    green->setFlippedX(true);
    stepFrames(1);
    EXPECT_EQ(designPixel(23.0f, 30.0f), kBlack);
    EXPECT_TRUE(near(designPixel(37.0f, 30.0f), kGreen));
}

TEST_F(SpriteSheetTest, AnySpellingIsOneSheetAndASecondLoadChangesNothing) {
    const std::string fullPath = writeJewelSheet();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    engine::SpriteFrame* first = frames.getSpriteFrameByName("red.png");
    for (const std::string& spelling : {std::string("sheets/jewels.plist"),
                                        std::string("./sheets/../sheets/jewels.plist"), fullPath}) {
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(spelling)) << spelling;
        EXPECT_TRUE(frames.addSpriteFramesWithFile(spelling)) << spelling;
        EXPECT_EQ(frames.getSpriteFrameByName("red.png"), first) << spelling;
    }
    // The default texture is the sheet's name with ".png".
    EXPECT_EQ(first->getTexture(),
              TextureCache::getInstance().getTextureForKey("sheets/jewels.png"));
}

TEST_F(SpriteSheetTest, UnloadingWhileDisplayedIsSafeAndIdempotent) {
    writeJewelSheet();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    Sprite* green = Sprite::createWithSpriteFrameName("green.png");
    green->setAnchorPoint({0.0f, 0.0f});
    green->setPosition(20.0f, 20.0f);
    scene->addChild(green);
    engine::SpriteFrame* shown = green->getSpriteFrame();

    // Unloaded under another spelling, twice, with the textures dropped too.
    frames.removeSpriteFramesFromFile("./sheets/jewels.plist");
    frames.removeSpriteFramesFromFile("sheets/jewels.plist");
    TextureCache::getInstance().removeUnusedTextures();
    TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("sheets/jewels.plist"));
    EXPECT_EQ(frames.findSpriteFrame("green.png"), nullptr);

    stepFrames(2);
    EXPECT_EQ(green->getSpriteFrame(), shown);
    EXPECT_TRUE(near(designPixel(27.0f, 30.0f), kGreen));

    // Loading again really reloads: new frames over a freshly decoded texture.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    EXPECT_NE(frames.findSpriteFrame("green.png"), shown);
    EXPECT_NE(frames.findSpriteFrame("green.png")->getTexture(), shown->getTexture());
    EXPECT_EQ(frames.getSpriteFrameCount(), 3u);
}

TEST_F(SpriteSheetTest, ASheetMissingSomeFramesLoadsAgainAndUnloadsOnlyItsOwnFrames) {
    writeJewelSheet();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    Sprite* keeper = Sprite::createWithSpriteFrameName("red.png");
    scene->addChild(keeper);
    engine::AutoreleasePool::getInstance().clear();
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameCount(), 1u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("sheets/jewels.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
    EXPECT_NE(frames.findSpriteFrame("blue.png"), nullptr);

    // Another sheet takes over the name "red.png"; unloading the first keeps it.
    writeSolidImage("sheets/other.png", 4, 4, {255, 0, 0, 255});
    writeText("sheets/more.plist", R"(<plist><dict>
      <key>metadata</key><dict><key>texture</key><string>other.png</string></dict>
      <key>frames</key><dict>
        <key>red.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
          <key>width</key><real>4</real><key>height</key><real>4</real></dict>
      </dict></dict></plist>)");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/more.plist"));
    engine::SpriteFrame* replaced = frames.findSpriteFrame("red.png");
    EXPECT_EQ(replaced->getTexture(),
              TextureCache::getInstance().getTextureForKey("sheets/other.png"));
    frames.removeSpriteFramesFromFile("sheets/jewels.plist");
    EXPECT_EQ(frames.findSpriteFrame("red.png"), replaced);
    EXPECT_EQ(frames.findSpriteFrame("blue.png"), nullptr);
}

TEST_F(SpriteSheetTest, MalformedOrMissingSheetsAddNothingAndLog) {
    writeJewelSheet();
    auto sheetWith = [](const std::string& frameEntry) {
        return "<plist><dict><key>frames</key><dict><key>bad.png</key>" + frameEntry +
               "</dict><key>metadata</key><dict><key>texture</key><string>jewels.png</string>"
               "</dict></dict></plist>";
    };
    const std::string inside = "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not a plist", "frames"},
        {"no frames", "<plist><dict><key>other</key><true/></dict></plist>"},
        {"frames not a dictionary", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"entry not a dictionary", sheetWith("<string>x</string>")},
        {"no size", sheetWith("<dict>" + inside + "</dict>")},
        {"outside the texture",
         sheetWith("<dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer>"
                   "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
                   "</dict>")},
        {"rotated outside the texture",
         sheetWith("<dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                   "<key>width</key><integer>40</integer><key>height</key><integer>8</integer>"
                   "<key>rotated</key><true/></dict>")},
        {"size as text", sheetWith("<dict>" + inside +
                                   "<key>width</key><string>8</string><key>height</key>"
                                   "<integer>8</integer></dict>")},
        {"trim larger than the source",
         sheetWith("<dict>" + inside +
                   "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
                   "<key>trimX</key><integer>4</integer><key>sourceWidth</key><integer>10</integer>"
                   "</dict>")},
        {"missing texture",
         "<plist><dict><key>metadata</key><dict><key>texture</key><string>none.png</string>"
         "</dict><key>frames</key><dict/></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        writeText("sheets/bad.plist", c.text);
        EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/bad.plist"));
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("sheets/bad.plist"));
        EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
        EXPECT_FALSE(logLines.empty());
    }
    logLines.clear();
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/none.plist"));
    EXPECT_TRUE(logged("sheets/none.plist"));
    frames.removeSpriteFramesFromFile("sheets/none.plist");  // not loaded: no-op

    logLines.clear();
    EXPECT_EQ(frames.getSpriteFrameByName("nowhere.png"), nullptr);
    EXPECT_TRUE(logged("nowhere.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
}

}  // namespace
}  // namespace render_test
