/*
 * Checks the scene graph's node: child order, drawing order, transforms, cascading opacity and
 * colour, reference counts, and the life cycle that ties scheduled work to being on stage. The
 * tests build small trees under the fixture's scene and either query them directly or step frames
 * and look at what the frame left behind. New nodes belong to the autorelease pool, which a frame
 * empties at its end, so a node that must outlast a frame needs a parent or a reference of its
 * own.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "support/SceneFixture.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

class NodeTest : public testing_support::SceneFixture {};

// Reads the children as the parent keeps them, so a comparison checks the parent's own sorting and
// not one done here.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren())
        out.push_back(child->getName());
    return out;
}

Node* named(const char* name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// Records the order in which nodes are drawn.
class DrawRecorder : public Node {
public:
    // The log is borrowed and has to outlive any drawing of the node. The first reference goes to
    // the autorelease pool, so a parent must take the node before the frame ends.
    static DrawRecorder* create(const char* name, std::vector<std::string>* log) {
        auto* node = new DrawRecorder(log);
        node->setName(name);
        return engine::autoreleased(node);
    }
    void draw(engine::Renderer*, const engine::AffineTransform&) override {
        _log->push_back(getName());
    }

private:
    explicit DrawRecorder(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;
};

// Scaling and turning go through float arithmetic, which leaves small rounding errors; an exact
// comparison could fail on a correct result.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndReorderedWhenZChanges) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 5);
    parent->addChild(named("e"), -1);
    // Z decides first: -1 gives b and e, 0 gives a and c, 5 gives d. Among equals the order of the
    // addChild calls stands.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    parent->getChildByName("a")->setLocalZOrder(5);  // comes after its new equals
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
    parent->getChildByName("e")->setLocalZOrder(-2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"e", "b", "c", "d", "a"}));
}

TEST_F(NodeTest, DrawingVisitsNegativeChildrenThenSelfThenTheRest) {
    std::vector<std::string> drawn;
    auto* root = DrawRecorder::create("root", &drawn);
    // The children are added out of z order, so the expected sequence cannot come from insertion
    // order alone.
    root->addChild(DrawRecorder::create("front", &drawn), 1);
    root->addChild(DrawRecorder::create("back", &drawn), -1);
    root->addChild(DrawRecorder::create("same", &drawn), 0);
    auto* hidden = DrawRecorder::create("hidden", &drawn);
    hidden->addChild(DrawRecorder::create("under-hidden", &drawn));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    scene->addChild(root);
    stepFrames(1);
    // Only back has a negative z and so comes before root. The hidden node takes its whole subtree
    // with it: under-hidden is missing although its own visible flag was never cleared.
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "same", "front"}));
}

TEST_F(NodeTest, WorldSpaceConversionUnderScaleRotationAndNestedAnchors) {
    Node* outer = Node::create();
    outer->setContentSize({200.0f, 100.0f});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setPosition(300.0f, 400.0f);
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setContentSize({20.0f, 10.0f});
    inner->setAnchorPoint({1.0f, 0.0f});
    inner->setPosition(100.0f, 50.0f);  // the centre of `outer`
    inner->setRotation(90.0f);          // clockwise on screen
    outer->addChild(inner);
    scene->addChild(outer);

    // The outer centre sits at its position whatever the scale.
    expectNear(outer->convertToWorldSpace({100.0f, 50.0f}), {300.0f, 400.0f});
    // The corner is 100 left of and 50 below the centre; doubled, that gives 300 - 200 = 100 and
    // 400 - 100 = 300.
    expectNear(outer->convertToWorldSpace({0.0f, 0.0f}), {100.0f, 300.0f});
    // inner's anchor (its bottom-right corner) lands on outer's centre.
    expectNear(inner->convertToWorldSpace({20.0f, 0.0f}), {300.0f, 400.0f});
    // Turned 90 degrees clockwise, inner's +x axis points down; outer doubles it.
    expectNear(inner->convertToWorldSpace({0.0f, 0.0f}), {300.0f, 440.0f});
    // This corner is 10 above the anchor in inner's space. The clockwise quarter turn makes up
    // point right, and outer doubles the 10 to 20, hence x = 300 + 20.
    expectNear(inner->convertToWorldSpace({20.0f, 10.0f}), {320.0f, 400.0f});
    // And back.
    expectNear(inner->convertToNodeSpace({320.0f, 400.0f}), {20.0f, 10.0f});
    // The AR variant measures from the anchor point instead of the lower-left corner. The anchor
    // sits at (300, 400), so the answer is zero.
    expectNear(inner->convertToNodeSpaceAR({300.0f, 400.0f}), {0.0f, 0.0f});
}

TEST_F(NodeTest, RotationPairKeepsTheSkewXReadableAndLayersPlaceTheirCorner) {
    Node* node = Node::create();
    node->setRotation(30.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 30.0f);
    // setRotation wrote 30 to both halves of the pair; this changes one half and must leave the
    // other readable as it was.
    node->setRotationSkewX(-18.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), -18.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 30.0f);

    Node* layerLike = Node::create();
    layerLike->setContentSize({100.0f, 100.0f});
    layerLike->setAnchorPoint({0.5f, 0.5f});
    // With this flag the position places the lower-left corner, while the anchor point remains the
    // pivot for scaling.
    layerLike->setIgnoreAnchorPointForPosition(true);
    layerLike->setPosition(10.0f, 20.0f);
    expectNear(layerLike->convertToWorldSpace({0.0f, 0.0f}), {10.0f, 20.0f});
    layerLike->setScale(2.0f);  // grows about its centre
    expectNear(layerLike->convertToWorldSpace({50.0f, 50.0f}), {60.0f, 70.0f});
    // The pivot (50, 50) stays at world (60, 70), so the corner moves to 60 - 2 * 50 = -40 and 70
    // - 2 * 50 = -30.
    expectNear(layerLike->convertToWorldSpace({0.0f, 0.0f}), {-40.0f, -30.0f});
}

// The world transform a frame's visit leaves on `leaf` equals the product of
// the local transforms up its chain, after any change anywhere in that chain.
TEST_F(NodeTest, EachFrameDrawsWithTheCurrentWorldTransformAfterAnyChangeInTheChain) {
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* leaf = Node::create();
    grandparent->setPosition(100.0f, 100.0f);
    parent->setContentSize({50.0f, 40.0f});
    parent->setPosition(10.0f, 20.0f);
    other->setPosition(-30.0f, 5.0f);
    leaf->setPosition(5.0f, 5.0f);
    parent->addChild(leaf);
    grandparent->addChild(parent);
    grandparent->addChild(other);
    scene->addChild(grandparent);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one starts from the tree the one before left behind. Their order
    // matters, since the last entry turns the node that became leaf's parent just before it.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"grandparent moves", [&] { grandparent->setPosition(140.0f, 90.0f); }},
        {"parent scales", [&] { parent->setScale(1.5f); }},
        {"parent anchor and size",
         [&] {
             parent->setAnchorPoint({0.5f, 0.5f});
             parent->setContentSize({80.0f, 20.0f});
         }},
        {"leaf turns", [&] { leaf->setRotation(45.0f); }},
        {"parent moves, then is measured before the frame",
         [&] {
             // The two queries ask for parent's transform between the change and the frame. Even
             // if they refresh something stored in parent, the frame still has to carry the new
             // position down to leaf.
             parent->setPositionX(60.0f);
             (void)parent->convertToWorldSpace({0.0f, 0.0f});
             (void)parent->getBoundingBox();
         }},
        {"grandparent moves back where it was", [&] { grandparent->setPosition(100.0f, 100.0f); }},
        {"grandparent moves while the parent is hidden",
         [&] {
             // The second frame runs after the move but skips the hidden subtree, so parent and
             // leaf miss it. Once parent is shown again, the next frame has to catch up with a
             // change made two levels above leaf.
             parent->setVisible(false);
             director->drawFrame(kFrame);
             grandparent->setPosition(0.0f, 300.0f);
             director->drawFrame(kFrame);
             parent->setVisible(true);
         }},
        {"leaf moves to another parent",
         [&] {
             // After earlier frames the parent holds the only reference to leaf, so removing it
             // without this one would destroy it before it could be added to its new parent.
             RefPtr<Node> keep(leaf);
             leaf->removeFromParentAndCleanup(false);
             other->addChild(leaf);
         }},
        {"the new parent turns", [&] { other->setRotation(-30.0f); }},
    };
    for (const Change& change : changes) {
        change.apply();
        director->drawFrame(kFrame);
        const engine::AffineTransform drawn = leaf->getWorldTransformCache();
        const engine::AffineTransform expected = leaf->getNodeToWorldTransform();
        // Compares all six coefficients: a to d carry scale and rotation, tx and ty the shift. The
        // message names the change after which they came apart.
        for (auto [a, b] : {std::pair{drawn.a, expected.a},
                            {drawn.b, expected.b},
                            {drawn.c, expected.c},
                            {drawn.d, expected.d},
                            {drawn.tx, expected.tx},
                            {drawn.ty, expected.ty}})
            EXPECT_NEAR(a, b, 1e-3f) << change.what;
    }
}

TEST_F(NodeTest, BoundingBoxCoversTheScaledAndRotatedContent) {
    Node* node = Node::create();
    node->setContentSize({40.0f, 20.0f});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100.0f, 100.0f);
    node->setScaleX(2.0f);
    engine::Rect box = node->getBoundingBox();
    // The width is 40 * 2 = 80, centred on x = 100, so the box starts at 60.
    EXPECT_NEAR(box.getMinX(), 60.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 80.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 20.0f, 1e-3f);
    node->setRotation(90.0f);
    box = node->getBoundingBox();
    // A quarter turn swaps the 80 and the 20. The anchor is the middle of the content, so the
    // centre of the box stays at the position.
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 80.0f, 1e-3f);
    EXPECT_NEAR(box.getMidX(), 100.0f, 1e-3f);
    EXPECT_NEAR(box.getMidY(), 100.0f, 1e-3f);
}

TEST_F(NodeTest, CascadingOpacityAndColourReachOnlyCascadingSubtrees) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // plain nodes do not cascade

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not pass it on
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // The child now shows 128 * 128 / 255, which is 64 in whole numbers. The grandchild's own
    // opacity is 255, so it takes that 64 over unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // The value set on a node is kept apart from the displayed one, so a parent's influence can be
    // taken back later.
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({125, 125, 125});
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(125, 125, 125));
    // As with opacity, the child's own colour stays white, and that is what switching the cascade
    // off brings back below.
    EXPECT_EQ(child->getColor(), engine::Color3B::white());
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::white());

    // A child added later picks up the parent's displayed opacity.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheEndOfTheFrameUnlessRetained) {
    RefPtr<Node> watcher;
    Node* loose = Node::create();
    Node* kept = Node::create();
    kept->retain();
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(loose));
    // The end of the frame empties the pool. That frees loose, whose pointer must not be used
    // afterwards, and takes kept from two references to the one retained above.
    stepFrames(1);
    EXPECT_FALSE(engine::AutoreleasePool::getInstance().contains(kept));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();

    Node* child = Node::create();
    scene->addChild(child);
    stepFrames(1);
    EXPECT_EQ(child->getReferenceCount(), 1u);  // held by its parent only
    // Raises the count to two, so the removal below drops the parent's reference and leaves a live
    // node to inspect.
    watcher = child;
    child->removeFromParent();
    EXPECT_EQ(watcher->getParent(), nullptr);
    EXPECT_EQ(watcher->getReferenceCount(), 1u);
}

TEST_F(NodeTest, EnterExitAndCleanupRunInOrderAndSurviveSelfRemoval) {
    std::vector<std::string> events;
    // Logs after the base call on entering but before it on leaving and on clean-up. The base
    // calls pass the event on to the children, so a child's line comes before its parent's on the
    // way in and after it on the way out.
    class Tracker : public Node {
    public:
        Tracker(std::vector<std::string>* log, const char* name) : _log(log) { setName(name); }
        void onEnter() override {
            Node::onEnter();
            _log->push_back(getName() + ":enter");
        }
        void onExit() override {
            _log->push_back(getName() + ":exit");
            Node::onExit();
        }
        void cleanup() override {
            _log->push_back(getName() + ":cleanup");
            Node::cleanup();
        }

    private:
        std::vector<std::string>* _log;
    };
    auto* screen = engine::autoreleased(new Tracker(&events, "screen"));
    auto* dialog = engine::autoreleased(new Tracker(&events, "dialog"));
    screen->addChild(dialog);
    scene->addChild(screen);
    EXPECT_TRUE(dialog->isRunning());
    screen->removeFromParent();
    // The dialog can still be asked because the autorelease pool holds it until the next frame
    // ends.
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(events,
              (std::vector<std::string>{"dialog:enter", "screen:enter", "screen:exit",
                                        "dialog:exit", "screen:cleanup", "dialog:cleanup"}));
    stepFrames(1);  // both are gone now; ASan checks nothing touches them
}

TEST_F(NodeTest, ScheduledWorkWaitsUntilTheNodeIsOnStage) {
    RefPtr<Node> holder(Node::create());  // off stage: nothing else keeps it
    Node* node = holder.get();
    int calls = 0;
    // An interval of zero means one call per frame, so the counts below equal the frames stepped
    // while the node was running.
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    stepFrames(3);
    EXPECT_EQ(calls, 0);  // not on stage yet
    scene->addChild(node);
    stepFrames(3);
    // The three frames spent off stage are not made up for; otherwise this would be six.
    EXPECT_EQ(calls, 3);
    node->pause();
    stepFrames(3);
    EXPECT_EQ(calls, 3);
    node->resume();
    stepFrames(1);
    EXPECT_EQ(calls, 4);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsWorkForReparenting) {
    // The test keeps its own reference because the fish has no parent between one removal and the
    // next addChild.
    RefPtr<Node> fish(Node::create());
    Node* sea = Node::create();
    Node* hook = Node::create();
    scene->addChild(sea);
    scene->addChild(hook);
    sea->addChild(fish.get());
    int calls = 0;
    fish->schedule([&](float) { ++calls; }, 0.0f, "swim");
    stepFrames(2);
    // Without clean-up the "swim" entry stays registered and merely pauses, so adding the fish
    // elsewhere resumes it: two calls before and two after make four.
    fish->removeFromParentAndCleanup(false);
    stepFrames(2);
    EXPECT_EQ(calls, 2);  // paused while off stage
    hook->addChild(fish.get());
    stepFrames(2);
    EXPECT_EQ(calls, 4);
    fish->removeFromParent();  // with clean-up: gone for good
    hook->addChild(fish.get());
    stepFrames(2);
    EXPECT_EQ(calls, 4);
}

}  // namespace
