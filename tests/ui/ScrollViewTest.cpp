#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::Layout;
using engine::ListView;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using Event = TouchRecorder::Event;

class ScrollViewTest : public UiFixture {
protected:
    // A 200 x 300 view at the origin over a 200 x 900 container, with a
    // 100 x 40 button centred at (100, 850) of the container.
    void SetUp() override {
        UiFixture::SetUp();
        view = ScrollView::create();
        view->setName("ScrollView");
        view->setContentSize({200, 300});
        view->setInnerContainerSize({200, 900});
        view->addTouchEventListener(recorder.callback());
        scene->addChild(view);
        cell = Button::create();
        cell->setName("Button_Item");
        cell->setContentSize({100, 40});
        cell->setPosition(100, 850);
        cell->addTouchEventListener(recorder.callback());
        view->addChild(cell);
    }

    float offsetY() const { return view->getInnerContainerPosition().y; }

    ScrollView* view = nullptr;
    Button* cell = nullptr;
    TouchRecorder recorder;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndATapStaysTheChilds) {
    EXPECT_EQ(cell->getParent(), view->getInnerContainer());
    EXPECT_EQ(offsetY(), -600.0f);
    EXPECT_EQ(driver.worldCentre(cell), Vec2(100, 250));

    // A wobble under the threshold is still a tap on the cell.
    driver.touchDown({100, 250});
    driver.touchMove({104, 256});
    driver.touchUp({104, 256});
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{"Button_Item", 0}, {"Button_Item", 1}, {"Button_Item", 2}}));
    EXPECT_EQ(offsetY(), -600.0f);
}

TEST_F(ScrollViewTest, ADragScrollsAndCancelsTheChildsTouch) {
    driver.touchDown({100, 250});
    driver.touchMove({100, 255});
    driver.touchMove({100, 300});  // past the threshold: the view takes over
    driver.touchMove({100, 350});
    driver.touchUp({100, 350});
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{"Button_Item", 0}, {"Button_Item", 1}, {"Button_Item", 3}}));
    EXPECT_EQ(offsetY(), -500.0f);
    EXPECT_FALSE(view->isScrolling());

    // Dragging the view itself past its ends stops there without bounce.
    recorder.events.clear();
    driver.touchDown({20, 100});
    driver.touchMove({20, 900});
    driver.touchUp({20, 900});
    EXPECT_EQ(offsetY(), 0.0f);  // the bottom of the container shows
    EXPECT_EQ(recorder.events.front(), (Event{"ScrollView", 0}));

    // With bounce it may be pulled past and springs back.
    view->setBounceEnabled(true);
    driver.touchDown({20, 200});
    driver.touchMove({20, 260});
    EXPECT_GT(offsetY(), 0.0f);
    driver.touchUp({20, 260});
    driver.stepSeconds(ScrollView::kBounceBackTime + 0.05);
    EXPECT_EQ(offsetY(), 0.0f);
}

// Down at (20, 100), past the drag threshold, then `frames` moves of `step`
// upwards, one frame each, and up: a flick at `step` units per frame.
void flick(testing_support::TestDriver& driver, float step, int frames) {
    float y = 100;
    driver.touchDown({20, y});
    driver.touchMove({20, y += 15});
    for (int i = 0; i < frames; ++i) {
        driver.stepFrames(1);
        driver.touchMove({20, y += step});
    }
    driver.stepFrames(1);
    driver.touchUp({20, y});
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowingDownAndATouchCatchesIt) {
    flick(driver, 6, 5);
    const float released = offsetY();
    EXPECT_TRUE(view->isGliding());
    driver.stepFrames(1);
    const float firstGain = offsetY() - released;
    EXPECT_GT(firstGain, 3.0f);
    driver.stepFrames(10);
    const float before = offsetY();
    driver.stepFrames(1);
    EXPECT_GT(offsetY(), before);
    EXPECT_LT(offsetY() - before, firstGain);  // slower than at the lift

    // A touch stops the container where it is, and a tap stays a tap.
    recorder.events.clear();
    driver.touchDown({20, 150});
    EXPECT_FALSE(view->isGliding());
    const float caught = offsetY();
    driver.stepFrames(3);
    EXPECT_EQ(offsetY(), caught);
    driver.touchUp({20, 150});
    driver.stepFrames(3);
    EXPECT_EQ(offsetY(), caught);

    // Left alone, a glide comes to rest inside the container's range.
    flick(driver, 6, 5);
    driver.stepSeconds(4);
    EXPECT_FALSE(view->isGliding());
    const float rest = offsetY();
    EXPECT_GT(rest, caught);
    EXPECT_LE(rest, 0.0f);
    driver.stepFrames(5);
    EXPECT_EQ(offsetY(), rest);
}

TEST_F(ScrollViewTest, AFingerThatHoldsStillBeforeLiftingLeavesNoGlide) {
    flick(driver, 6, 5);
    driver.stepFrames(1);
    ASSERT_TRUE(view->isGliding());
    driver.touchDown({20, 150});
    driver.touchMove({20, 200});
    driver.stepFrames(1);
    driver.touchMove({20, 230});
    driver.stepFrames(6);  // holds still
    driver.touchUp({20, 230});
    EXPECT_FALSE(view->isGliding());
    const float lifted = offsetY();
    driver.stepFrames(5);
    EXPECT_EQ(offsetY(), lifted);
}

TEST_F(ScrollViewTest, AGlideStopsAtTheEndOrOvershootsAndSpringsBackWithBounce) {
    for (const bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view->jumpToTop();
        view->setBounceEnabled(bounce);
        flick(driver, 40, 4);  // far more than the 600 units to the end
        float furthest = offsetY();
        for (int frame = 0; frame < 180; ++frame) {
            driver.stepFrames(1);
            furthest = std::max(furthest, offsetY());
        }
        EXPECT_EQ(offsetY(), 0.0f);  // the bottom of the container shows
        EXPECT_FALSE(view->isGliding());
        if (bounce)
            EXPECT_GT(furthest, 0.0f);
        else
            EXPECT_EQ(furthest, 0.0f);
    }
}

TEST_F(ScrollViewTest, ContentOutsideTheViewIsCutAndTakesNoTouch) {
    view->jumpToBottom();  // the cell is now at world y 850, above the view
    EXPECT_EQ(driver.worldCentre(cell), Vec2(100, 850));
    driver.tap(Vec2{100, 850});
    EXPECT_TRUE(recorder.events.empty());

    // Growing the container keeps its top edge where it was.
    view->jumpToTop();
    view->setInnerContainerSize({200, 1200});
    EXPECT_EQ(offsetY(), -900.0f);  // the top still shows
    EXPECT_EQ(driver.worldCentre(cell), Vec2(100, -50));
    view->setInnerContainerSize({50, 50});  // never smaller than the view
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300));
}

class ListViewTest : public UiFixture {};

TEST_F(ListViewTest, StacksItemsFromTheTopAndLaysOutAgainAsTheyComeAndGo) {
    ListView* list = ListView::create();
    list->setContentSize({200, 300});
    list->setItemsMargin(10.0f);
    list->setGravity(ListView::Gravity::Center);
    scene->addChild(list);
    Layout* row = Layout::create();
    row->setContentSize({100, 100});
    for (const char* key : {"a", "b", "c"}) {
        auto* item = static_cast<Layout*>(row->clone());
        item->setName(key);
        list->pushBackCustomItem(item);
    }
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 320));
    EXPECT_EQ(list->getInnerContainerPosition().y, -20.0f);  // the top shows
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 220));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(50, 110));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(50, 0));
    EXPECT_EQ(list->getItem(1)->getName(), "b");

    list->removeItem(0);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 200));

    // An item taken away by code is noticed at the next frame.
    list->getItem(0)->removeFromParent();
    driver.stepFrames(1);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "c");
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 200));
}

}  // namespace
}  // namespace ui_test
