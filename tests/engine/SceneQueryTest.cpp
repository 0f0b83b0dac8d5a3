/*
 * Checks name lookup, visibility and centre queries over a small node tree. Lookups walk the tree
 * in drawing order and return the first match; the variants for shown nodes also skip whatever is
 * hidden, by itself or through an ancestor.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneQuery.h"
#include "support/SceneFixture.h"

namespace engine_test {
namespace {

using engine::Node;
using engine::SceneQuery;

class SceneQueryTest : public testing_support::SceneFixture {
protected:
    // Returns a borrowed pointer: the parent holds the node from addChild on.
    Node* add(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
};

TEST_F(SceneQueryTest, NodesAreFoundInDrawingOrderAndHiddenOnesArePassedOver) {
    // The back row (z -1) is drawn before its parent and before the front row.
    Node* hall = add(scene, "hall");
    Node* front = add(hall, "row");
    Node* frontSeat = add(front, "hall_rw_1");
    Node* back = add(hall, "row", -1);
    Node* template_ = add(back, "hall_rw_up_1");
    template_->setVisible(false);
    Node* lock = add(template_, "Panel_Lock");
    Node* backSeat = add(back, "hall_rw_2");

    EXPECT_EQ(SceneQuery::find(scene, "row"), back);
    EXPECT_EQ(SceneQuery::find(scene, "Panel_Lock"), lock);  // shown or not
    EXPECT_EQ(SceneQuery::findShown(scene, "Panel_Lock"), nullptr);
    // hall_rw_up_1 also matches and is drawn earlier, but it is hidden, so hall_rw_2 is the first
    // match left.
    EXPECT_EQ(SceneQuery::findShown(scene, "hall_rw_*"), backSeat);
    // The brackets stand for one character, 1 or 3, which rules out hall_rw_2.
    EXPECT_EQ(SceneQuery::findShown(scene, "hall_rw_[13]"), frontSeat);
    // The extra condition turns down the first match, and the search goes on to the next one in
    // drawing order.
    EXPECT_EQ(SceneQuery::findShown(scene, "hall_rw_*",
                                    [&](const Node& node) { return &node != backSeat; }),
              frontSeat);
    EXPECT_EQ(SceneQuery::findShown(scene, "hall"), hall);
    EXPECT_EQ(SceneQuery::findShown(scene, "hal"), nullptr);  // whole names only

    EXPECT_TRUE(SceneQuery::isShown(backSeat));
    EXPECT_FALSE(SceneQuery::isShown(lock));  // its parent is hidden
    hall->setVisible(false);
    EXPECT_FALSE(SceneQuery::isShown(frontSeat));
    EXPECT_EQ(SceneQuery::findShown(scene, "hall_rw_*"), nullptr);
}

TEST_F(SceneQueryTest, TheWorldCentreIsTheMiddleOfTheBoundingBox) {
    Node* parent = add(scene, "parent");
    parent->setPosition({100.0f, 50.0f});
    Node* child = add(parent, "child");
    child->setContentSize({40.0f, 20.0f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition({10.0f, 10.0f});
    child->setScale(2.0f);
    // The anchor is the middle of the content, so the centre lies at 100 + 10 and 50 + 10, and
    // doubling the scale does not move it.
    EXPECT_EQ(SceneQuery::worldCentre(child), (engine::Vec2{110.0f, 60.0f}));
}

}  // namespace
}  // namespace engine_test
