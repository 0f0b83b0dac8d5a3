#include "UiFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::Layout;
using engine::Size;
using engine::Vec2;
using engine::Widget;
using Event = TouchRecorder::Event;

class WidgetTouchTest : public UiFixture {
protected:
    // A touchable panel of `size` with its bottom-left corner at `corner`.
    Layout* addPanel(engine::Node* parent, const std::string& name, const Vec2& corner,
                     const Size& size) {
        Layout* panel = Layout::create();
        panel->setName(name);
        panel->setContentSize(size);
        panel->setPosition(corner);
        panel->setTouchEnabled(true);
        panel->addTouchEventListener(recorder.callback());
        parent->addChild(panel);
        return panel;
    }

    TouchRecorder recorder;
};

TEST_F(WidgetTouchTest, PhasesFollowTheFingerAndReleaseOutsideCancels) {
    addPanel(scene, "Panel", {100, 100}, {100, 100});

    ASSERT_TRUE(driver.touchDown({150, 150}));
    driver.touchMove({160, 150});
    driver.touchUp({160, 150});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Panel", 0}, {"Panel", 1}, {"Panel", 2}}));

    // Slid off and released outside: a screen acting on 2 does nothing.
    recorder.events.clear();
    driver.touchDown({150, 150});
    driver.touchMove({400, 400});
    driver.touchUp({400, 400});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Panel", 0}, {"Panel", 1}, {"Panel", 3}}));

    // The system takes the finger away.
    recorder.events.clear();
    driver.touchDown({150, 150});
    driver.touchCancel();
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Panel", 0}, {"Panel", 3}}));

    // Outside from the start: nothing at all.
    recorder.events.clear();
    driver.tap(Vec2{50, 50});
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(WidgetTouchTest, HitTestIsDoneInTheWidgetsOwnSpace) {
    // 200 x 20, centred on (320, 480), turned a quarter clockwise and doubled
    // in height: on screen it covers x 300..340, y 380..580.
    Layout* bar = addPanel(scene, "Bar", {320, 480}, {200, 20});
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setRotation(90.0f);
    bar->setScaleY(2.0f);

    const struct {
        Vec2 point;
        bool hit;
    } cases[] = {
        {{320, 480}, true},  {{305, 570}, true},  {{335, 390}, true},
        {{400, 480}, false},  // inside the unturned box, outside the turned one
        {{320, 600}, false}, {{345, 480}, false},
    };
    for (const auto& c : cases) {
        recorder.events.clear();
        driver.tap(c.point);
        EXPECT_EQ(!recorder.events.empty(), c.hit) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(WidgetTouchTest, FrontMostTakerSwallowsAndOthersLetTheTouchThrough) {
    Layout* back = addPanel(scene, "Back", {0, 0}, {640, 960});
    Layout* front = addPanel(scene, "Front", {100, 100}, {200, 200});

    driver.tap(Vec2{150, 150});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Front", 0}, {"Front", 2}}));

    // A widget with touch off lets the touch reach the one behind.
    recorder.events.clear();
    front->setTouchEnabled(false);
    driver.tap(Vec2{150, 150});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Back", 0}, {"Back", 2}}));

    // So does one that does not swallow, after reporting it itself.
    recorder.events.clear();
    front->setTouchEnabled(true);
    front->setSwallowTouches(false);
    driver.tap(Vec2{150, 150});
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{"Front", 0}, {"Back", 0}, {"Front", 2}, {"Back", 2}}));

    // A hidden ancestor makes a widget inert even though it is itself visible.
    recorder.events.clear();
    front->setSwallowTouches(true);
    Layout* dialog = addPanel(scene, "Dialog", {0, 0}, {640, 960});
    dialog->setTouchEnabled(false);
    addPanel(dialog, "Ok", {100, 100}, {100, 100});
    dialog->setVisible(false);
    driver.tap(Vec2{150, 150});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Front", 0}, {"Front", 2}}));
    EXPECT_TRUE(back->isShownOnScreen());
}

TEST_F(WidgetTouchTest, AClaimedTouchSurvivesHidingAndSwitchingTouchOff) {
    Layout* panel = addPanel(scene, "dj_niezi", {100, 100}, {100, 100});
    // The drag pattern: the touched panel hides itself at began and drives the
    // drag from its moved and ended events; it also switches its touch off.
    panel->addTouchEventListener([&](Widget* sender, Widget::TouchEventType type) {
        recorder.events.push_back({sender->getName(), static_cast<int>(type)});
        if (type == Widget::TouchEventType::Began) {
            sender->setVisible(false);
            sender->setTouchEnabled(false);
        }
    });
    driver.touchDown({150, 150});
    driver.touchMove({300, 500});
    driver.touchUp({300, 500});
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{"dj_niezi", 0}, {"dj_niezi", 1}, {"dj_niezi", 3}}));
    EXPECT_EQ(panel->getTouchBeganPosition(), Vec2(150, 150));
    EXPECT_EQ(panel->getTouchEndPosition(), Vec2(300, 500));

    // Hidden and switched off, it takes no new touch.
    recorder.events.clear();
    driver.tap(Vec2{150, 150});
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(WidgetTouchTest, ClippingAncestorsAndNonWidgetParents) {
    // A clipping panel 100 x 100 at the origin holds a button that sticks out.
    Layout* window = addPanel(scene, "Window", {0, 0}, {100, 100});
    window->setTouchEnabled(false);
    window->setClippingEnabled(true);
    Layout* inside = addPanel(window, "Inside", {50, 50}, {100, 100});

    driver.tap(Vec2{75, 75});
    driver.tap(Vec2{125, 125});  // on the button, but cut away
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"Inside", 0}, {"Inside", 2}}));
    EXPECT_TRUE(inside->hitTest({125, 125}));
    EXPECT_FALSE(inside->isClippingParentContainsPoint({125, 125}));

    // A widget under a sprite (patients under the hall's background sprite).
    recorder.events.clear();
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize({200, 200});
    holder->setPosition(400, 400);
    scene->addChild(holder);
    Button* patient = Button::create();
    patient->setName("hall_rw_1");
    patient->setContentSize({50, 50});
    patient->setPosition(100, 100);  // centre at world (400, 400)
    patient->addTouchEventListener(recorder.callback());
    holder->addChild(patient);
    driver.tap(Vec2{410, 390});
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"hall_rw_1", 0}, {"hall_rw_1", 2}}));

    // A disabled button takes nothing.
    recorder.events.clear();
    patient->setEnabled(false);
    driver.tap(Vec2{410, 390});
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(WidgetTouchTest, DefaultsPerKind) {
    EXPECT_TRUE(Button::create()->isTouchEnabled());
    EXPECT_FALSE(Layout::create()->isTouchEnabled());
    EXPECT_TRUE(Layout::create()->isCascadeColorEnabled());
    EXPECT_TRUE(Layout::create()->isCascadeOpacityEnabled());
    EXPECT_EQ(Layout::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Button::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(Widget::create()->isSwallowTouches());
}

}  // namespace
}  // namespace ui_test
