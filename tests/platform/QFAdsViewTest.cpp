/*
 * Puts the banner and the full-screen ad into a running scene and operates them with simulated
 * taps, back keys and time steps. The fixture adds a touch and a key listener for the screen
 * beneath, whose counters show what input the ads let through. Pictures are PNG files written to
 * the writable folder and handed to the views by name. A banner draws only when onUpdateAdView is
 * called, while a full-screen ad takes up its picture as soon as it is shown.
 */
#include "platform/QFAdsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/OpenUrl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "platform/PlatformTestSupport.h"
#include "platform/PromoPictures.h"
#include "platform/QFAdsFullScreenView.h"
#include "support/TestDriver.h"

namespace {

class QFAdsViewTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::OpenUrl::setRecordOnly(true);
        engine::OpenUrl::clearOpenedUrls();
        // Every touch the screen below the ads is offered.
        below = engine::EventListenerTouchOneByOne::create();
        // Counts a touch when it begins. Listeners of nodes in front are asked first, so a touch
        // swallowed by an ad does not get here.
        below->onTouchBegan = [this](engine::Touch*) {
            ++touchesBelow;
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        screenKeys = engine::EventListenerKeyboard::create();
        // Stands for the screen's own back-key handling. The full-screen ad is given this listener
        // so that it can keep the key to itself while it is open.
        screenKeys->onKeyReleased = [this](int) { ++screenBackKeys; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(screenKeys, scene);
    }
    void TearDown() override {
        engine::OpenUrl::setRecordOnly(false);
        PlatformTest::TearDown();
    }
    void picture(const std::string& name, int w, int h) {
        engine::FileUtils::getInstance().writeStringToFile(platform_test::pngBytes(w, h),
                                                           writable + name);
    }
    QFAdsView* banner() {
        QFAdsView* view = QFAdsView::create();
        scene->addChild(view, 9999);
        return view;
    }
    QFAdsFullScreenView* fullScreen(const std::string& file) {
        QFAdsFullScreenView* view = QFAdsFullScreenView::create(screenKeys);
        scene->addChild(view, 9999);
        // Called after the view has joined the scene, because an unusable picture makes the view
        // remove itself again during this call.
        view->showFullAd("http://ads/click", file);
        return view;
    }
    bool fullScreenShown() const { return scene->getChildByName(QFAdsFullScreenView::kName); }

    testing_support::TestDriver driver;
    engine::EventListenerTouchOneByOne* below = nullptr;
    engine::EventListenerKeyboard* screenKeys = nullptr;
    int touchesBelow = 0;
    int screenBackKeys = 0;
};

TEST_F(QFAdsViewTest, BannerSitsWhereItsModePutsItAndModeZeroStaysPut) {
    picture("b.png", 480, 80);
    QFAdsView* view = banner();
    view->setPosition(11.0f, 22.0f);
    view->refreshAdView("c", "b.png");
    view->onUpdateAdView();
    // The index is the mode, on a 640 by 960 design with a 480 by 80 picture. Half the picture is
    // 240 by 40, so the top row lies at 960 - 40 = 920, the left column at 240 and the right one
    // at 640 - 240 = 400. Mode 0 comes first, while the view is still at the position set by hand.
    const std::vector<engine::Vec2> expected = {{11, 22},   {320, 920}, {320, 40}, {240, 920},
                                                {400, 920}, {240, 40},  {400, 40}};
    for (int mode = 0; mode <= 6; ++mode) {
        view->setAdPosMode(mode);
        EXPECT_EQ(view->getPosition().x, expected[mode].x) << "mode " << mode;
        EXPECT_EQ(view->getPosition().y, expected[mode].y) << "mode " << mode;
    }
}

TEST_F(QFAdsViewTest, BannerDrawsAtTheTickKeepsItsSpriteForTheSameFileAndRetriesAMissingOne) {
    QFAdsView* view = banner();
    view->refreshAdView("c1", "late.png");
    view->onUpdateAdView();
    // The file does not exist yet. The view must neither show anything nor drop the request, so
    // that a picture that arrives later still appears.
    EXPECT_EQ(view->getAdSprite(), nullptr);
    EXPECT_TRUE(view->getNeedRefresh()) << "tried again at the next tick";
    picture("late.png", 480, 80);
    view->onUpdateAdView();
    engine::Sprite* sprite = view->getAdSprite();
    ASSERT_NE(sprite, nullptr);
    view->refreshAdView("c2", "late.png");
    view->onUpdateAdView();
    // The same file name keeps the same sprite object, and only the link is replaced.
    EXPECT_EQ(view->getAdSprite(), sprite);
    EXPECT_EQ(view->getCurAdUrl(), "c2");
}

TEST_F(QFAdsViewTest, BannerTapOpensTheLinkAndTheScreenStillGetsItUnlessHidden) {
    picture("b.png", 480, 80);
    QFAdsView* view = banner();
    // Mode 2 centres the banner at (320, 40), which is where the taps below aim.
    view->setAdPosMode(2);
    view->refreshAdView("http://ads/click/1", "b.png");
    view->onUpdateAdView();
    view->setAdVisible(true);
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 40.0f}));
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(), std::vector<std::string>{"http://ads/click/1"});
    // The tap opened the link and still reached the screen: the banner does not swallow touches.
    EXPECT_EQ(touchesBelow, 1);
    // Misses the banner, so only the screen's count rises. The tap after hiding does the same,
    // which gives three touches below but still one opened link.
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 500.0f}));
    view->setAdVisible(false);
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 40.0f}));
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls().size(), 1u);
    EXPECT_EQ(touchesBelow, 3);
}

TEST_F(QFAdsViewTest, FullScreenAdLayersItsPartsAndFitsThePictureToTheWindow) {
    struct Case {
        float designHeight;
        float fitted;
    };
    // The scale is the smaller of width and height ratio. At 960 high, 960 / 800 = 1.2 is below
    // 640 / 480 = 1.33, so the height decides. At 1136 high, 1136 / 800 = 1.42 is larger, so the
    // width decides.
    for (const Case c : {Case{960.0f, 1.2f}, Case{1136.0f, 640.0f / 480.0f}}) {
        director->setDesignResolutionSize({640.0f, c.designHeight});
        picture("f.png", 480, 800);
        QFAdsFullScreenView* view = fullScreen("f.png");
        ASSERT_TRUE(fullScreenShown());
        EXPECT_FLOAT_EQ(view->getFittedScale(), c.fitted);
        // The fitted scale is known at once, but the sprite is checked only after half a second,
        // when it must have reached that scale.
        driver.stepSeconds(0.5);
        EXPECT_FLOAT_EQ(view->getAdSprite()->getScale(), c.fitted);
        EXPECT_EQ(view->getAdSprite()->getLocalZOrder(), QFAdsFullScreenView::kPictureZ);
        ASSERT_NE(view->getCloseButton(), nullptr);
        // The button sits inside a parent node, and it is this parent that carries the layer order
        // within the view.
        EXPECT_EQ(view->getCloseButton()->getParent()->getLocalZOrder(),
                  QFAdsFullScreenView::kCloseZ);
        engine::LayerColor* dim = nullptr;
        for (engine::Node* child : view->getChildren())
            if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) dim = layer;
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getLocalZOrder(), QFAdsFullScreenView::kBackdropZ);
        EXPECT_EQ(dim->getOpacity(), QFAdsFullScreenView::kDimOpacity);
        // Views are looked up by name, so the first one must be gone before the next round looks
        // for its own.
        view->removeFromParent();
    }
}

TEST_F(QFAdsViewTest, FullScreenAdGoesAfterFiveSecondsAndTheBackdropLetsTouchesThrough) {
    picture("f.png", 480, 800);
    fullScreen("f.png");
    // The picture is scaled by 1.2 to 576 wide, which leaves a strip of 32 on each side. At x = 20
    // the tap hits only the backdrop.
    ASSERT_TRUE(driver.tap(engine::Vec2{20.0f, 20.0f}));
    EXPECT_EQ(touchesBelow, 1);
    // The two steps enclose the five seconds: the ad is still there after 4.8 and gone after 5.2.
    driver.stepSeconds(4.8);
    EXPECT_TRUE(fullScreenShown());
    driver.stepSeconds(0.4);
    EXPECT_FALSE(fullScreenShown());
}

TEST_F(QFAdsViewTest, BackKeyClosesTheAdOnlyAndGivesTheKeyBackToTheScreen) {
    picture("f.png", 480, 800);
    fullScreen("f.png");
    driver.pressBack();
    driver.stepSeconds(0.3);
    EXPECT_FALSE(fullScreenShown());
    EXPECT_EQ(screenBackKeys, 0) << "one press must not also act on the screen";
    // The ad has closed, so the screen's listener must be active again and receive this press.
    driver.pressBack();
    EXPECT_EQ(screenBackKeys, 1);
}

TEST_F(QFAdsViewTest, PictureTapOpensTheLinkAndClosesOnce) {
    picture("f.png", 480, 800);
    QFAdsFullScreenView* view = fullScreen("f.png");
    driver.stepSeconds(0.3);
    // Keeps the view alive after it has left the scene, so the further calls on it are valid. The
    // release below balances it.
    view->retain();
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 480.0f}));
    // The tap has already begun the closing. This call and the back key ask for it again, and must
    // neither remove the view twice nor open the link a second time.
    view->btnClosePressed();
    driver.pressBack();
    driver.stepSeconds(0.3);
    EXPECT_FALSE(fullScreenShown());
    EXPECT_EQ(view->getParent(), nullptr);
    view->release();
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(), std::vector<std::string>{"http://ads/click"});
    EXPECT_EQ(touchesBelow, 0) << "the picture's tap is the ad's";
}

TEST_F(QFAdsViewTest, TooNarrowOrMissingPictureRemovesTheViewAtOnce) {
    picture("tall.png", 300, 800);
    for (const char* file : {"tall.png", "missing.png"}) {
        fullScreen(file);
        EXPECT_FALSE(fullScreenShown()) << file;
        // A view that removed itself must have given the key listener back, or the screen would no
        // longer react to the back key.
        driver.pressBack();
        EXPECT_EQ(screenBackKeys, 1) << file << ": the screen keeps its back key";
        screenBackKeys = 0;
    }
}

}  // namespace
