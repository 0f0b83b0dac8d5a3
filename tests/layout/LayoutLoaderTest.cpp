/*
 * Loads layout files and inline texts with LayoutLoader and checks the node trees, cached frames
 * and log lines that come out. Tests on UIKinds.csb write its pictures first, because the load
 * looks them up, then pick nodes out of the tree by name and compare them with what the file says.
 * The others build a small document in the code and pass it to loadFromText under a made-up file
 * name. Log lines gather in the fixture's logLines during a test, so a check for a new message
 * needs them cleared first.
 */
#include <string>

#include "engine/layout/LayoutInfo.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::Color3B;
using engine::LayoutLoader;
using engine::Node;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

class LayoutLoaderTest : public UiFixture {
protected:
    // The pictures UIKinds.csb refers to.
    void writeKindsPictures() {
        // The sheet holds the normal and the pressed picture of the button; both frames are later
        // looked up by these names.
        writeSheet("kinds", "btn_play.png", "btn_play_on.png");
        writeSolidImage("ImgRes/icon.png", 40, 30, {0, 0, 255, 255});
        // A digit strip of 13 cells, each 47 x 61. The text atlas cuts its characters from such
        // cells, so three characters come out 3 * 47 = 141 wide.
        writeSolidImage("ImgRes/zs_num.png", 47 * 13, 61, {255, 255, 255, 255});
    }

    // The cast gives null for a node of another class, so a null check on the result covers the
    // node's kind as well as its presence. Nodes whose class does not matter are looked up through
    // TestDriver directly.
    template <typename T>
    static T* find(Node* root, const std::string& name) {
        return dynamic_cast<T*>(testing_support::TestDriver::find(root, name));
    }
};

TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsPropertiesAndLoadsTheSheets) {
    writeKindsPictures();
    Node* root = LayoutLoader::load("UIFile/UIKinds.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Scene");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    // Looks in the shared cache rather than in the tree: loading a layout has to leave the frames
    // of its sheets there.
    EXPECT_NE(SpriteFrameCache::getInstance().findSpriteFrame("btn_play_on.png"), nullptr);

    auto* panel = find<engine::Layout>(root, "Panel_Bg");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 5);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* button = find<engine::Button>(root, "Button_Play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(32, 32));  // follows the picture
    EXPECT_EQ(button->getPressedPicture().getName(), "btn_play_on.png");
    EXPECT_EQ(button->getScaleX(), 1.5f);
    EXPECT_EQ(button->getRotationSkewY(), 20.0f);
    EXPECT_FALSE(button->isSwallowTouches());
    EXPECT_TRUE(button->isTouchEnabled());
    // The panel's grey reaches its children (widgets cascade by default).
    EXPECT_EQ(button->getDisplayedColor(), Color3B(125, 125, 125));

    auto* icon = find<engine::ImageView>(root, "Img_Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(40, 30));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(icon->getOpacity(), 255);  // 300 is clamped
    auto* fixed = find<engine::ImageView>(root, "Img_Fixed");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->getContentSize(), Size(80, 80));  // the file's size wins
    EXPECT_FALSE(fixed->isVisible());

    auto* sprite = find<engine::Sprite>(root, "rw_sp");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // A cast across to a second base: it succeeds only when the object really built derives from
    // both Sprite and LayoutInfo.
    EXPECT_NE(dynamic_cast<engine::LayoutInfo*>(sprite), nullptr);

    Node* waypoint = testing_support::TestDriver::find(root, "Node_up");
    ASSERT_NE(waypoint, nullptr);
    EXPECT_EQ(waypoint->getPosition(), Vec2(12, 34));
    // Children in z order, then file order: the waypoint (z -1) comes first.
    EXPECT_EQ(panel->getChildren().front(), waypoint);

    auto* gems = find<engine::TextAtlas>(root, "Gem_num");
    ASSERT_NE(gems, nullptr);
    // Three characters of 47 each from the strip in writeKindsPictures, and the full cell height.
    EXPECT_EQ(gems->getContentSize(), Size(3 * 47, 61));

    auto* scroll = find<engine::ScrollView>(root, "ScrollView_Sign");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 1200));
    // The inner container is 1200 high and its lower edge sits at -800, which puts its top edge at
    // 1200 - 800 = 400, level with the top of the view.
    EXPECT_EQ(scroll->getInnerContainerPosition().y, -800.0f);  // the top shows
    ASSERT_NE(find<engine::Layout>(root, "Panel_Item"), nullptr);
    // Children listed under a scroll view must land in its inner container; added to the view
    // itself they would not scroll.
    EXPECT_EQ(find<engine::Layout>(root, "Panel_Item")->getParent(), scroll->getInnerContainer());

    auto* list = find<engine::ListView>(root, "List_View");
    ASSERT_NE(list, nullptr);
    // Fatal, since the next checks use the second item, which must exist.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Row_2");
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 190));
}

// The same file also holds faulty entries. Each one must cost no more than itself: the load still
// returns a tree, and the log tells what was wrong.
TEST_F(LayoutLoaderTest, BadPartsOfAFileGivePlaceholdersAndLogLines) {
    writeKindsPictures();
    Node* root = LayoutLoader::load("UIFile/UIKinds.csb");
    ASSERT_NE(root, nullptr);

    // An unknown kind: a plain node keeps the entry's name, position and children.
    Node* odd = testing_support::TestDriver::find(root, "Odd_One");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getPosition(), Vec2(7, 8));
    EXPECT_NE(testing_support::TestDriver::find(odd, "Under_Odd"), nullptr);
    EXPECT_TRUE(logged("unknown node kind \"Gadget\""));

    // A picture that does not exist: the node is there, empty.
    auto* missing = find<engine::ImageView>(root, "Img_Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSpriteFrame(), nullptr);
    EXPECT_TRUE(logged("no_such.png"));
}

// Goes from whole files that cannot be used, through texts whose structure is wrong, to a usable
// text with wrong values in it. The first two give null, the last still gives a node.
TEST_F(LayoutLoaderTest, UnreadableFilesGiveNullAndALogLine) {
    EXPECT_EQ(LayoutLoader::load("UIFile/UINotThere.csb"), nullptr);
    EXPECT_TRUE(logged("can't find layout file UIFile/UINotThere.csb"));
    EXPECT_EQ(LayoutLoader::load("UIFile/broken.csb"), nullptr);
    EXPECT_TRUE(logged("UIFile/broken.csb is not a layout file"));
    EXPECT_EQ(LayoutLoader::loadTimeline("UIFile/broken.csb"), nullptr);

    // Builds 100 nodes nested in one another around an empty innermost one. The closing loop
    // matches the opening one, so the text is well-formed and can be refused for its depth alone.
    std::string deep = R"({"root": )";
    for (int i = 0; i < 100; ++i)
        deep += R"({"kind": "Node", "children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";

    // The cases only point at their text, so deep has to stay alive and unchanged until the loop
    // is over.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"", "is not a layout file"},
        {"[1, 2]", "the document is not an object"},
        {R"({"sheets": []})", "no \"root\" node"},
        {R"({"root": "Scene"})", "no \"root\" node"},
        {deep.c_str(), "nested deeper than"},
    };
    for (const auto& c : cases) {
        // Two cases expect the same message. Without clearing, the second would pass on the line
        // the first one left behind.
        logLines.clear();
        EXPECT_EQ(LayoutLoader::loadFromText(c.text, "inline.csb"), nullptr) << c.text;
        EXPECT_TRUE(logged(c.line)) << c.text;
    }

    // Values of the wrong type are skipped, not fatal.
    logLines.clear();
    // The name, the position, the sheets and the first child all have the wrong type. The size and
    // the one proper child must come through, hence 10 x 20 and a child count of 1.
    Node* node = LayoutLoader::loadFromText(
        R"({"root": {"kind": "Panel", "name": 5, "position": "left", "size": [10, 20],
            "children": [7, {"kind": "Node", "name": "ok"}], "sheets": 3}})",
        "inline.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), Size(10, 20));
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("\"position\" should be"));
}

TEST_F(LayoutLoaderTest, ATreeDumpNamesTheKindsGameCodeSees) {
    Node* root = LayoutLoader::loadFromText(
        R"({"root": {"kind": "Node", "name": "Scene", "children": [
            {"kind": "Sprite", "name": "logo", "position": [320, 636.25]},
            {"kind": "Button", "name": "Button_Play", "visible": false}]}})",
        "inline.csb");
    ASSERT_NE(root, nullptr);
    // Each level is indented by two spaces and positions have one decimal. 636.25 lies exactly
    // between two such values and comes out as 636.2, because the tie goes to the even digit.
    EXPECT_EQ(engine::dumpTree(root),
              "Node \"Scene\" (0.0, 0.0)\n"
              "  Sprite \"logo\" (320.0, 636.2)\n"
              "  Button \"Button_Play\" (0.0, 0.0) hidden\n");
}

TEST_F(LayoutLoaderTest, EveryLoadIsAFreshTreeAndReloadsDroppedSheets) {
    writeKindsPictures();
    Node* first = LayoutLoader::load("UIFile/UIKinds.csb");
    ASSERT_NE(first, nullptr);
    // A screen change drops every frame; the next load brings them back.
    SpriteFrameCache::getInstance().removeSpriteFrames();
    // Proves the frames are really gone; otherwise finding them after the second load would say
    // nothing about that load.
    ASSERT_EQ(SpriteFrameCache::getInstance().findSpriteFrame("btn_play.png"), nullptr);
    Node* second = LayoutLoader::load("UIFile/UIKinds.csb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(SpriteFrameCache::getInstance().findSpriteFrame("btn_play.png"), nullptr);

    // Moving the button in one tree must not show in the other, where it keeps the position from
    // the file. Shared nodes would fail here.
    testing_support::TestDriver::find(first, "Button_Play")->setPosition(1, 1);
    EXPECT_EQ(testing_support::TestDriver::find(second, "Button_Play")->getPosition(),
              Vec2(320, 200));
    // The first tree still shows its pictures after the frames were dropped.
    EXPECT_NE(find<engine::Sprite>(first, "rw_sp")->getSpriteFrame(), nullptr);
}

}  // namespace
}  // namespace ui_test
