/*
 * Plays touches on a menu with one picture item and checks which picture shows, when the callback
 * fires and which touches go on to whatever lies behind. The touches go straight to the event
 * dispatcher as began, moved and ended calls. SetUp also binds a second listener to the scene, so
 * two counters tell where a touch went: activations counts callbacks of the item, behindBegan
 * counts touches the menu left alone. One test rebuilds this whole setup inside its own body, so
 * SetUp has to work more than once on the same fixture object.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"

namespace {

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

// Menus live beside the labels: both are the text binary's widgets.
class MenuTest : public text_test::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // The member initialisers run once per fixture object, but one test calls SetUp again for
        // each of its cases, so the counters have to be reset here.
        activations = 0;
        behindBegan = 0;
        lastSender = nullptr;
        // All three pictures are 40 x 30. The item takes that size, and the touch boxes noted in
        // the tests are worked out from it.
        writeSolidImage("btn.png", 40, 30, {200, 200, 200, 255});
        writeSolidImage("btn_on.png", 40, 30, {100, 100, 100, 255});
        writeSolidImage("btn_off.png", 40, 30, {50, 50, 50, 255});

        // Whatever lies behind the menu: it sees the touches the menu leaves.
        auto* behind = engine::EventListenerTouchOneByOne::create();
        // Only begins are counted, so a tap adds one at most, wherever it ends.
        behind->onTouchBegan = [this](engine::Touch*) {
            ++behindBegan;
            return true;
        };
        // Bound to the scene, the menu's parent, so the menu is offered a touch first.
        dispatcher()->addEventListenerWithSceneGraphPriority(behind, scene);

        menu = Menu::create();
        item = MenuItemImage::create("btn.png", "btn_on.png", "btn_off.png",
                                     [this](MenuItemImage* sender) {
                                         ++activations;
                                         lastSender = sender;
                                     });
        ASSERT_NE(item, nullptr);
        item->setPosition(100, 150);  // covers x 80..120, y 135..165
        menu->addChild(item);
        scene->addChild(menu, 800);
        stepFrames(1);
    }

    engine::EventDispatcher* dispatcher() { return director->getEventDispatcher(); }
    void began(Vec2 p) { dispatcher()->dispatchTouchBegan(1, p); }
    void moved(Vec2 p) { dispatcher()->dispatchTouchMoved(1, p); }
    void ended(Vec2 p) { dispatcher()->dispatchTouchEnded(1, p); }
    // Looks at the fixture's item alone; a test that adds another item has to ask that one for its
    // picture.
    bool showsPressed() const { return item->getPressedImage()->isVisible(); }
    void tap(Vec2 p) {
        began(p);
        ended(p);
    }

    // The centre of the item, and a point at the same height 30 to the right of its edge at x 120.
    static constexpr Vec2 kOnItem{100, 150};
    static constexpr Vec2 kOffItem{150, 150};

    // Plain pointers into the scene tree: they are good only while the menu stays attached or
    // something else holds a reference.
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    MenuItemImage* lastSender = nullptr;
    int activations = 0;
    int behindBegan = 0;
};

TEST_F(MenuTest, ItemSizeAndPicturesFollowTheState) {
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 30));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(showsPressed());
    // Disabling swaps the pictures rather than laying one over the other, so the normal one must
    // be hidden as well.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, SlidingOffAndBackThenLiftingActivatesOnce) {
    began(kOnItem);
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(menu->getSelectedItem(), item);
    // Sliding off drops the selection but not the touch: the menu keeps following it and can
    // select the item again.
    moved(kOffItem);
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // This is (115, 160), inside x 80..120 and y 135..165 but away from the centre.
    moved(kOnItem + Vec2(15, 10));
    EXPECT_TRUE(showsPressed());
    ended(kOnItem + Vec2(15, 10));
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    EXPECT_EQ(behindBegan, 0);  // swallowed
}

TEST_F(MenuTest, LiftingOffTheItemDoesNothing) {
    began(kOnItem);
    moved(kOffItem);
    ended(kOffItem);
    EXPECT_EQ(activations, 0);
    // Lifted elsewhere with no move reported in between.
    began(kOnItem);
    // No move has cleared the selection, so the position of the lift itself must decide: x 150 is
    // off the item, and the callback stays silent.
    ended(kOffItem);
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(showsPressed());
}

TEST_F(MenuTest, TouchesTheMenuDoesNotTakeReachWhatIsBehind) {
    enum class Case { MissedEveryItem, DisabledItem, HiddenItem, HiddenMenu, HiddenAncestor };
    const struct {
        const char* name;
        Case which;
    } cases[] = {
        {"missed every item", Case::MissedEveryItem},
        {"disabled item", Case::DisabledItem},
        {"hidden item", Case::HiddenItem},
        {"hidden menu", Case::HiddenMenu},
        {"hidden ancestor", Case::HiddenAncestor},
    };
    for (const auto& c : cases) {
        // The framework has already called SetUp once and calls TearDown after the body, so
        // tearing down first keeps the calls paired in every round.
        TearDown();  // a fresh scene, menu and counters for each case
        SetUp();
        Vec2 where = kOnItem;
        // The first case moves the touch off the item; the others keep it on the item's centre and
        // change the tree instead.
        switch (c.which) {
            case Case::MissedEveryItem:
                where = kOffItem;
                break;
            case Case::DisabledItem:
                item->setEnabled(false);
                break;
            case Case::HiddenItem:
                item->setVisible(false);
                break;
            case Case::HiddenMenu:
                menu->setVisible(false);
                break;
            case Case::HiddenAncestor: {
                auto* holder = engine::Node::create();
                scene->addChild(holder);
                // Between the two parents nothing else is sure to own the menu; without this
                // reference the removal could destroy it before it is added to the holder.
                engine::RefPtr<Menu> keep(menu);
                menu->removeFromParentAndCleanup(false);
                holder->addChild(menu);
                holder->setVisible(false);
                break;
            }
        }
        tap(where);
        EXPECT_EQ(activations, 0) << c.name;
        EXPECT_EQ(behindBegan, 1) << c.name;
        EXPECT_FALSE(showsPressed()) << c.name;
    }
}

TEST_F(MenuTest, ItemsMovedAfterCreationAreHitWhereTheyAre) {
    item->setPosition(30, 40);  // covers x 10..50, y 25..55
    tap(kOnItem);
    EXPECT_EQ(activations, 0);
    // Just 2 inside the left and bottom edges of the moved box, which start at 30 - 20 = 10 and 40
    // - 15 = 25.
    tap({12, 27});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, FrontMostOverlappingItemWinsAndScaleIsRespected) {
    MenuItemImage* front = MenuItemImage::create("btn.png", "btn.png", "btn.png", nullptr);
    ASSERT_NE(front, nullptr);
    front->setPosition(100, 150);
    front->setScale(2.0f);  // covers x 60..140
    menu->addChild(front);
    // Left of the first item, which starts at x 80. Only the scale of 2, which makes the 40 wide
    // picture 80 wide, puts this point on the new item.
    began({65, 150});
    EXPECT_EQ(menu->getSelectedItem(), front);
    EXPECT_TRUE(front->getPressedImage()->isVisible());
    ended({65, 150});  // no callback set: nothing happens
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    item->setCallback([this](MenuItemImage*) {
        ++activations;
        // Runs while the menu is still handling the lift, so the menu has to get through the rest
        // of that call after leaving the scene.
        menu->removeFromParent();
    });
    tap(kOnItem);
    EXPECT_EQ(activations, 1);
    stepFrames(1);
    // Goes through the dispatcher and the counter only; menu and item may no longer exist here.
    tap(kOnItem);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, MissingPictureGivesNullAndALogLine) {
    // The normal picture exists, so one missing picture is enough to make create fail.
    EXPECT_EQ(MenuItemImage::create("btn.png", "nope.png", nullptr), nullptr);
    EXPECT_TRUE(logged("nope.png"));
}

}  // namespace
