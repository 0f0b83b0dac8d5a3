#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

class LayoutPassTest : public UiFixture {};

// The file is made for 640 x 960; the root is stretched to each device height
// the game supports and the relative parts follow.
TEST_F(LayoutPassTest, RelativePartsFollowTheVisibleHeight) {
    for (const float height : {960.0f, 1024.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        useDesignHeight(height);
        Node* root = engine::LayoutLoader::load("UIFile/UIStretch.csb");
        ASSERT_NE(root, nullptr);
        root->setContentSize(director->getVisibleSize());
        engine::LayoutPass::run(root);
        const auto node = [&](const char* name) {
            return testing_support::TestDriver::find(root, name);
        };

        // Pinned to the top edge, stretched across.
        EXPECT_EQ(node("Panel_Top")->getPosition(), Vec2(0, height));
        EXPECT_EQ(node("Panel_Top")->getContentSize(), Size(640, 120));
        // Inside it, against its own size: 20 from its right, half way up.
        EXPECT_EQ(node("Button_Back")->getPosition(), Vec2(640 - 20 - 40, 60));
        // 30 above the bottom edge, centred across.
        EXPECT_EQ(node("Panel_Bottom")->getPosition(), Vec2(320, 30));
        // Centred, half as high as the screen, between margins of 40.
        EXPECT_EQ(node("Panel_Middle")->getContentSize(), Size(560, height / 2));
        EXPECT_EQ(node("Panel_Middle")->getPosition(), Vec2(320, height / 2));
        // The pass goes on into the resized panel's children.
        EXPECT_EQ(node("Node_Centre")->getPosition(), Vec2(280, height / 4));
        // Nodes without layout data keep what the file says.
        EXPECT_EQ(node("Fixed")->getPosition(), Vec2(10, 10));
    }
}

TEST_F(LayoutPassTest, ScaledBoxesAndPlainNodesAreLeftAlone) {
    Node* root = engine::LayoutLoader::loadFromText(R"({"root": {"kind": "Node", "size": [100, 100],
        "children": [
          {"kind": "Panel", "name": "Scaled", "size": [10, 10], "scale": 2,
           "layout": {"right": 5, "top": 5, "percentWidth": 0.5}},
          {"kind": "Panel", "name": "Flat", "size": [10, 10], "scale": [0, 1],
           "layout": {"stretchWidth": true}}
        ]}})",
                                                    "inline.csb");
    ASSERT_NE(root, nullptr);
    engine::LayoutPass::run(root);
    Node* scaled = testing_support::TestDriver::find(root, "Scaled");
    // Half the parent's width as the scaled box: 50 wide on screen, 25 inside.
    EXPECT_EQ(scaled->getContentSize(), Size(25, 10));
    EXPECT_EQ(scaled->getPosition(), Vec2(100 - 5 - 50, 100 - 5 - 20));
    // A node squashed to nothing keeps its size rather than dividing by zero.
    EXPECT_EQ(testing_support::TestDriver::find(root, "Flat")->getContentSize(), Size(10, 10));
    engine::LayoutPass::run(nullptr);
}

}  // namespace
}  // namespace ui_test
