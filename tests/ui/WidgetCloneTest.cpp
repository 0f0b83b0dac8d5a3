/*
 * Clones widget trees and compares each copy with its model. The first test gives a layout a
 * distinct value for each property it checks, adds two widget children and a sprite, and then puts
 * the clone into the scene to see that its touches reach the model's callback. The second covers
 * widgets with state of their own: a button's pictures and enabled flag, and a scroll view's inner
 * container.
 */
#include "UiFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::Color3B;
using engine::ImageView;
using engine::Layout;
using engine::Vec2;
using engine::Widget;
using Event = TouchRecorder::Event;

class WidgetCloneTest : public UiFixture {};

TEST_F(WidgetCloneTest, CopiesEveryPropertyWidgetChildrenAndTheCallbackButNotSprites) {
    writeSolidImage("ImgRes/icon.png", 40, 30, {0, 0, 255, 255});
    Layout* model = Layout::create();
    model->setName("hall_rw_up_1");
    model->setTag(7);
    model->setContentSize({120, 200});
    model->setPosition(50, 60);
    model->setAnchorPoint({0.5f, 0.0f});
    // The x and y values of scale and skew differ, so a copy that mixed up the axes would fail.
    model->setScaleX(1.5f);
    model->setScaleY(0.5f);
    model->setRotationSkewX(10.0f);
    model->setRotationSkewY(20.0f);
    model->setColor(Color3B(125, 125, 125));
    model->setOpacity(200);
    model->setCascadeOpacityEnabled(false);
    model->setLocalZOrder(30);
    model->setBackGroundColor(Color3B(1, 2, 3));
    model->setBackGroundColorOpacity(90);
    model->setClippingEnabled(true);
    model->setTouchEnabled(true);
    engine::LayoutParameter parameter;
    parameter.left = 12.0f;
    model->setLayoutParameter(parameter);
    // The callback keeps a pointer to this recorder, so the recorder must stay in place until the
    // last tap is done.
    TouchRecorder recorder;
    model->addTouchEventListener(recorder.callback());

    ImageView* icon = ImageView::create("ImgRes/icon.png");
    icon->setName("Img_Icon");
    model->addChild(icon, 3);
    Layout* lock = Layout::create();
    lock->setName("Panel_Lock");
    // Added after the icon but with the lower z, 1 against 3, so that z and not the order of
    // adding decides the order expected in the copy.
    model->addChild(lock, 1);
    engine::Sprite* walker = engine::Sprite::create();
    walker->setName("rw_sp");
    model->addChild(walker);

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    // clone() returns a plain Widget pointer; the cast shows that the copy is really a Layout.
    auto* panel = dynamic_cast<Layout*>(copy);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getName(), "hall_rw_up_1");
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_EQ(panel->getContentSize(), engine::Size(120, 200));
    EXPECT_EQ(panel->getPosition(), Vec2(50, 60));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(panel->getScaleX(), 1.5f);
    EXPECT_EQ(panel->getScaleY(), 0.5f);
    EXPECT_EQ(panel->getRotationSkewX(), 10.0f);
    EXPECT_EQ(panel->getRotationSkewY(), 20.0f);
    EXPECT_EQ(panel->getColor(), Color3B(125, 125, 125));
    EXPECT_EQ(panel->getOpacity(), 200);
    EXPECT_FALSE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled());
    EXPECT_EQ(panel->getLocalZOrder(), 30);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(1, 2, 3));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 90);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getLayoutParameter().left, 12.0f);

    // Widget children come along in order with their z and pictures; the
    // sprite does not (the hall puts a fresh walker into every clone).
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    // The z of 1 sorts the lock before the icon with its 3.
    EXPECT_EQ(panel->getChildren()[0]->getName(), "Panel_Lock");
    auto* iconCopy = dynamic_cast<ImageView*>(panel->getChildren()[1]);
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_EQ(iconCopy->getLocalZOrder(), 3);
    EXPECT_EQ(iconCopy->getSpriteFrame(), icon->getSpriteFrame());
    EXPECT_EQ(iconCopy->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(panel->getChildByName("rw_sp"), nullptr);
    // A sprite of the copied picture (the hammer's replacement sprites).
    engine::Sprite* replacement = iconCopy->createSprite();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->getSpriteFrame(), icon->getSpriteFrame());
    // The grey tint cascades into the copied children.
    EXPECT_EQ(iconCopy->getDisplayedColor(), Color3B(125, 125, 125));

    // Touches on the clone reach the template's callback, under the clone.
    panel->setName("hall_rw_2");
    // Scale and rotation are undone so the touch box follows from the content size: with anchor
    // (0.5, 0), 120 wide gives 320 - 60 to 320 + 60, and 200 high goes up from 480.
    panel->setScaleX(1.0f);
    panel->setScaleY(1.0f);
    panel->setRotation(0.0f);
    panel->setPosition(320, 480);  // box x 260..380, y 480..680
    scene->addChild(panel);
    driver.tap(Vec2{320, 500});
    // A tap without a move reports phase 0 for the touch down and 2 for the lift, with no 1 in
    // between.
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"hall_rw_2", 0}, {"hall_rw_2", 2}}));
}

TEST_F(WidgetCloneTest, ButtonsKeepTheirStatePicturesAndScrollViewsTheirContent) {
    writeSheet("pt", "pt_btn_music_1.png", "pt_btn_music_2.png");
    // The button looks its pictures up by frame name, so the sheet has to be in the cache before
    // create is called.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/pt.plist"));
    Button* button = Button::create("pt_btn_music_1.png", "pt_btn_music_2.png");
    ASSERT_NE(button, nullptr);
    button->setEnabled(false);
    auto* buttonCopy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(buttonCopy, nullptr);
    EXPECT_EQ(buttonCopy->getNormalPicture().getName(), "pt_btn_music_1.png");
    EXPECT_EQ(buttonCopy->getPressedPicture().getName(), "pt_btn_music_2.png");
    EXPECT_FALSE(buttonCopy->isEnabled());
    // The size of one frame, not of the 64 x 32 sheet it is cut from.
    EXPECT_EQ(buttonCopy->getContentSize(), engine::Size(32, 32));

    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({200, 300});
    view->setInnerContainerSize({200, 900});
    Layout* cell = Layout::create();
    cell->setName("Panel_Item");
    // The scroll view passes the child on to its inner container, so the clone has to copy the
    // content one level further down.
    view->addChild(cell);
    auto* viewCopy = dynamic_cast<engine::ScrollView*>(view->clone());
    ASSERT_NE(viewCopy, nullptr);
    EXPECT_EQ(viewCopy->getInnerContainerSize(), engine::Size(200, 900));
    // The view starts at its top, with the container at y 300 - 900 = -600; the copy has to stand
    // at the same place.
    EXPECT_EQ(viewCopy->getInnerContainerPosition(), view->getInnerContainerPosition());
    // A scroll view brings its own inner container, so cloning has to fill that one instead of
    // adding a copy of the model's beside it.
    ASSERT_EQ(viewCopy->getChildrenCount(), 1u);  // one inner container, not two
    ASSERT_EQ(viewCopy->getInnerContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(viewCopy->getInnerContainer()->getChildren()[0]->getName(), "Panel_Item");
}

}  // namespace
}  // namespace ui_test
