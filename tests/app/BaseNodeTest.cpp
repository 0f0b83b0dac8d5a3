/*
 * Tests how a loaded layout tree finds its nodes by name, passes widget touches to the layer that
 * loaded it, and fits itself to the screen. Each test but the last shows one probe screen through
 * showWidgets, drives it with simulated touches and reads what the screen recorded in `touches`.
 * The recorded types are 0 for a press, 1 for a move, 2 for a release on the widget and 3 for a
 * release outside it. Two tests free the screen while a button or the whole tree lives on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/ui/Widget.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;

// Holds two buttons of the same name, told apart by their tags 1 and 2.
constexpr const char* kWidgets = "UIFile/UIWidgets.csb";

// A screen on the root layer with the widget fixture as its one layout tree.
class BaseNodeTest : public AppTest {
protected:
    // The probe loads the layout while it is being created, so `trees` is filled before the screen
    // joins the root layer. The journal is null because these tests look at touches, not at the
    // layer's life.
    void showWidgets() {
        root = runRootScene();
        screen = ProbeLayer::create({"screen", nullptr, {kWidgets}, {}});
        ASSERT_NE(screen, nullptr);
        root->addChild(screen);
        tree = screen->trees.front();
        driver.stepFrames(1);
    }

    std::vector<std::string> names(const std::vector<engine::Node*>& nodes) const {
        std::vector<std::string> out;
        for (const engine::Node* node : nodes)
            out.push_back(node->getName());
        return out;
    }

    engine::Vec2 centreOf(engine::Node* node) const {
        return testing_support::TestDriver::worldCentre(node);
    }

    // Plain pointers that keep nothing alive. Once a test has taken the screen off the root layer,
    // `screen` must not be used, nor `tree` unless the test holds its own reference.
    SceneManager* root = nullptr;
    ProbeLayer* screen = nullptr;
    BaseNode* tree = nullptr;
};

TEST_F(BaseNodeTest, SearchesGoDepthFirstFromTheRootAndTheFirstOfTwoNamesWins) {
    showWidgets();
    std::vector<engine::Node*> all;
    // A null name matches every node. The wrapper where the search starts is left out, so the list
    // begins with the layout's own root, "Scene".
    tree->searchAllChidren(all, tree, nullptr);
    EXPECT_THAT(names(all), ElementsAre("Scene", "Panel_Top", "Node_Inner", "Button_Twin",
                                        "Button_Twin", "Button_Later", "Sprite_Deco"));

    std::vector<engine::Node*> twins;
    tree->searchAllChidren(twins, tree, "Button_Twin");
    ASSERT_EQ(twins.size(), 2u);
    // The deep one inside the top panel comes before its shallower namesake.
    EXPECT_EQ(twins[0]->getTag(), 1);
    // The second twin hangs higher in the tree but is visited after the whole of Panel_Top, so
    // depth does not decide which one wins.
    EXPECT_EQ(twins[1]->getTag(), 2);
    EXPECT_EQ(tree->findWithByName("Button_Twin"), twins[0]);
    EXPECT_EQ(tree->findWithByName("Scene"), tree->getRootNode());
    EXPECT_EQ(tree->findWithByName("Button_None"), nullptr);

    // A search from a subtree covers that subtree only, the start excluded.
    std::vector<engine::Node*> inner;
    tree->searchAllChidren(inner, tree->findWithByName("Panel_Top"), nullptr);
    EXPECT_THAT(names(inner), ElementsAre("Node_Inner", "Button_Twin"));
}

TEST_F(BaseNodeTest, BothWidgetsOfOneNameRouteTheirTouchesUnderThatName) {
    showWidgets();
    std::vector<engine::Node*> twins;
    tree->searchAllChidren(twins, tree, "Button_Twin");
    ASSERT_EQ(twins.size(), 2u);

    for (engine::Node* twin : twins) {
        // Cleared for each twin, so the count of three below belongs to one press, move and
        // release.
        screen->touches.clear();
        ASSERT_TRUE(driver.touchDown(centreOf(twin)));
        driver.stepFrames(1);
        // A shift of 3 units keeps the finger on the button, so the release counts as ended.
        ASSERT_TRUE(driver.touchMove(centreOf(twin) + engine::Vec2{3.0f, 0.0f}));
        driver.stepFrames(1);
        ASSERT_TRUE(driver.touchUp(centreOf(twin)));
        ASSERT_EQ(screen->touches.size(), 3u) << twin->getTag();
        for (const ProbeLayer::Touch& touch : screen->touches) {
            EXPECT_EQ(touch.name, "Button_Twin");
            EXPECT_EQ(touch.widget, twin);
        }
        EXPECT_EQ(screen->touches[0].type, 0);
        EXPECT_EQ(screen->touches[1].type, 1);
        EXPECT_EQ(screen->touches[2].type, 2);
    }

    // Released outside the button: cancelled, not ended.
    screen->touches.clear();
    ASSERT_TRUE(driver.touchDown(centreOf(twins[1])));
    ASSERT_TRUE(driver.touchUp({20.0f, 20.0f}));
    ASSERT_FALSE(screen->touches.empty());
    // The first and last events alone are checked, which leaves open how many come between them.
    EXPECT_EQ(screen->touches.front().type, 0);
    EXPECT_EQ(screen->touches.back().type, 3);
}

TEST_F(BaseNodeTest, AWidgetSwitchedOnLaterIsRoutedOnlyOnceItIsWired) {
    showWidgets();
    auto* later = dynamic_cast<engine::Widget*>(tree->findWithByName("Button_Later"));
    ASSERT_NE(later, nullptr);
    later->setTouchEnabled(true);
    // The tap is accepted, yet nothing is recorded: switching touch on does not connect the widget
    // to the tree's callback.
    ASSERT_TRUE(driver.tap(centreOf(later)));
    EXPECT_TRUE(screen->touches.empty());

    tree->resetWidgetTouchEvent("Button_Later");
    ASSERT_TRUE(driver.tap(centreOf(later)));
    ASSERT_EQ(screen->touches.size(), 2u);
    EXPECT_EQ(screen->touches[0].name, "Button_Later");
    EXPECT_EQ(screen->touches[0].type, 0);
    EXPECT_EQ(screen->touches[1].type, 2);
}

TEST_F(BaseNodeTest, OnlyWidgetSendersReachTheCallbackAndOnlyWhenThereIsOne) {
    showWidgets();
    // Calls the listener directly with a null sender and with a sprite, which is no widget; both
    // must be dropped without a record.
    tree->addTouchEventListener(nullptr, 2);
    tree->addTouchEventListener(tree->findWithByName("Sprite_Deco"), 2);
    EXPECT_TRUE(screen->touches.empty());

    engine::Node* twin = tree->findWithByName("Button_Twin");
    // The same call with a button gets through, which shows that the sender made the difference
    // above.
    tree->addTouchEventListener(twin, 2);
    ASSERT_EQ(screen->touches.size(), 1u);
    EXPECT_EQ(screen->touches[0].name, "Button_Twin");

    tree->setTouchCallback(nullptr);
    // The button still takes the tap, but with no callback the count stays at the one record from
    // before.
    ASSERT_TRUE(driver.tap(centreOf(twin)));
    EXPECT_EQ(screen->touches.size(), 1u);
}

TEST_F(BaseNodeTest, ALayoutStretchesToTheVisibleAreaOfATallDevice) {
    // Replaces the fixture's 640 x 960 area before the layout is loaded, so the tree is fitted to
    // the taller one.
    director->setFrameSize({1080.0f, 1920.0f});
    director->setDesignResolutionSize({640.0f, 1136.0f});
    showWidgets();

    EXPECT_EQ(tree->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(tree->getContentSize(), engine::Size(640.0f, 1136.0f));
    engine::Node* rootNode = tree->getRootNode();
    EXPECT_EQ(rootNode->getParent(), tree);
    EXPECT_EQ(rootNode->getContentSize(), engine::Size(640.0f, 1136.0f));
    EXPECT_EQ(rootNode->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    // Pinned to the top edge, and placed by percentage in the middle.
    engine::Node* top = tree->findWithByName("Panel_Top");
    EXPECT_FLOAT_EQ(top->getPositionY(), 1136.0f);
    EXPECT_FLOAT_EQ(top->getContentSize().width, 640.0f);
    std::vector<engine::Node*> twins;
    tree->searchAllChidren(twins, tree, "Button_Twin");
    // Half of 1136; on the fixture's 960 area it would be 480.
    EXPECT_FLOAT_EQ(twins[1]->getPositionY(), 568.0f);
    // Nodes without layout data keep their place.
    EXPECT_FLOAT_EQ(tree->findWithByName("Button_Later")->getPositionY(), 200.0f);

    // And the player can press the button where it is drawn.
    ASSERT_TRUE(driver.tap(centreOf(twins[1])));
    EXPECT_EQ(screen->touches.size(), 2u);
}

TEST_F(BaseNodeTest, AWiredWidgetThatOutlivesItsLayoutTreeReportsNothing) {
    showWidgets();
    // The reference keeps the button alive between leaving its parent and joining the root layer.
    engine::RefPtr<engine::Node> twin(tree->findWithByName("Button_Twin"));
    twin->removeFromParent();
    root->addChild(twin.get());
    screen->removeFromParent();  // the screen and its tree are freed
    // The button is still wired, but its tree and screen are gone, so the tap must be taken
    // without reaching either. The screen's record can no longer be read; the empty layer list
    // confirms that it went.
    ASSERT_TRUE(driver.tap(centreOf(twin.get())));
    EXPECT_TRUE(listed().empty());
}

TEST_F(BaseNodeTest, ALayoutTreeThatOutlivesItsLayerReportsNothing) {
    showWidgets();
    // The tree moves to the root layer, then the layer that loaded it is freed.
    engine::RefPtr<BaseNode> moved(tree);
    // Taken off without cleanup because the same tree is added again right away, with `moved`
    // holding it in between.
    tree->removeFromParentAndCleanup(false);
    root->addChild(tree);
    screen->removeFromParent();
    ASSERT_TRUE(listed().empty());

    // Here the tree survives and the layer behind its callback does not, so the touch has to end
    // inside the tree.
    ASSERT_TRUE(driver.tap(centreOf(tree->findWithByName("Button_Twin"))));
    EXPECT_EQ(tree->getParent(), root);
}

TEST_F(BaseNodeTest, AMissingOrNullLayoutGivesNoWrapper) {
    EXPECT_EQ(BaseNode::create("UIFile/UINothing.csb"), nullptr);
    EXPECT_TRUE(logged("can't find file(UIFile/UINothing.csb)"));
    // The casts choose between the path and the node overload, since a bare nullptr would fit
    // both.
    EXPECT_EQ(BaseNode::create(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(BaseNode::create(static_cast<engine::Node*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace app_test
