#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

namespace ui_test {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Layout;
using engine::Rect;
using testing_support::colourText;
using testing_support::nearColour;

class WidgetRenderTest : public UiFixture {};

TEST_F(WidgetRenderTest, PanelsDrawTintedBackgroundsAndCutTheirChildren) {
    writeSolidImage("ImgRes/white.png", 10, 10, {255, 255, 255, 255});
    // A grey-tinted panel with a white background and a white picture child
    // that sticks out past the panel's right edge.
    Layout* panel = Layout::create();
    panel->setContentSize({200, 200});
    panel->setPosition(100, 100);
    panel->setBackGroundColor(Color3B(255, 0, 0));
    panel->setColor(Color3B(125, 125, 125));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    engine::ImageView* image = engine::ImageView::create("ImgRes/white.png");
    ASSERT_NE(image, nullptr);
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({100, 50});
    image->setPosition(200, 50);  // x 150..250 in the panel, y 25..75
    panel->addChild(image);

    const testing_support::FrameImage frame = driver.renderFrame();
    const struct {
        Rect area;
        Color4B expected;
    } cases[] = {
        {{110, 250, 20, 20}, {125, 0, 0, 255}},      // background, tinted
        {{260, 130, 30, 30}, {125, 125, 125, 255}},  // picture inside the panel, tinted
        {{310, 130, 30, 30}, {0, 0, 0, 255}},        // picture past the edge: cut
        {{20, 20, 40, 40}, {0, 0, 0, 255}},          // outside: clear
    };
    for (const auto& c : cases) {
        const Color4B mean = frame.meanColour(c.area);
        EXPECT_TRUE(nearColour(mean, c.expected, 3))
            << colourText(mean) << " at " << c.area.origin.x << ", " << c.area.origin.y;
    }

    // A background picture from a file covers the colour, tinted the same.
    ASSERT_TRUE(panel->setBackGroundImage("ImgRes/white.png"));
    EXPECT_TRUE(
        nearColour(driver.renderFrame().meanColour({110, 250, 20, 20}), {125, 125, 125, 255}, 3));
    panel->removeBackGroundImage();

    // Background opacity and node opacity multiply.
    panel->setBackGroundColorOpacity(128);
    panel->setOpacity(128);
    panel->setColor(Color3B::white());
    const Color4B faded = driver.renderFrame().meanColour({110, 250, 20, 20});
    EXPECT_NEAR(faded.r, 64, 4) << colourText(faded);
}

TEST_F(WidgetRenderTest, ButtonsShowThePressedPictureWhileTheFingerIsOnThem) {
    writeSolidImage("ImgRes/up.png", 60, 40, {0, 255, 0, 255});
    writeSolidImage("ImgRes/down.png", 60, 40, {0, 0, 255, 255});
    engine::Button* button = engine::Button::create("ImgRes/up.png", "ImgRes/down.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(60, 40));
    button->setPosition(320, 480);
    scene->addChild(button);
    const Rect centre{310, 470, 20, 20};

    EXPECT_TRUE(nearColour(driver.renderFrame().meanColour(centre), {0, 255, 0, 255}, 3));
    driver.touchDown({320, 480});
    EXPECT_TRUE(nearColour(driver.renderFrame().meanColour(centre), {0, 0, 255, 255}, 3));
    driver.touchMove({500, 800});
    EXPECT_TRUE(nearColour(driver.renderFrame().meanColour(centre), {0, 255, 0, 255}, 3));
    driver.touchUp({500, 800});

    // A missing picture keeps the old one and says so.
    EXPECT_FALSE(button->loadTextureNormal("ImgRes/none.png"));
    EXPECT_TRUE(logged("none.png"));
    EXPECT_EQ(button->getNormalPicture().getName(), "ImgRes/up.png");
}

TEST_F(WidgetRenderTest, TextAtlasWidthFollowsTheText) {
    // 13 cells of 47 x 61 from '/', as the gem counters use.
    writeSolidImage("ImgRes/zs_num.png", 47 * 13, 61, {255, 255, 255, 255});
    engine::TextAtlas* gems = engine::TextAtlas::create("/12", "ImgRes/zs_num.png", 47, 61, "/");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->getContentSize(), engine::Size(3 * 47, 61));
    gems->setString("/1234");
    EXPECT_EQ(gems->getContentSize().width, 5 * 47);
    gems->setPosition(320, 480);
    scene->addChild(gems);
    EXPECT_TRUE(
        nearColour(driver.renderFrame().meanColour({300, 470, 20, 20}), {255, 255, 255, 255}, 3));
    EXPECT_EQ(engine::TextAtlas::create("1", "ImgRes/missing.png", 47, 61, "/"), nullptr);
}

}  // namespace
}  // namespace ui_test
