/*
 * Checks how timed and instant actions combine into sequences, spawns, repeats and eases. Each
 * test starts actions on nodes in the fixture's scene and advances a fixed number of frames, with
 * 60 frames to a second, then compares node positions, opacity and the number of running actions.
 * Instant steps report through a shared list of labels, so their order and the frame they ran on
 * can be checked between two steppings. Nothing runs until frames are stepped, so the exact frame
 * counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// Supplies nodes and logging call-backs to the tests. The call-backs write to `calls`, a member of
// the fixture, so it outlives the locals of a test body.
class CompositeActionTest : public testing_support::SceneFixture {
protected:
    // Without a parent the node goes straight under the running scene. The returned pointer is not
    // owning, so a test that removes the node and looks at it later must hold a RefPtr.
    Node* addNode(Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : scene)->addChild(node);
        return node;
    }
    std::vector<std::string> calls;
    // Captures the pointer, not a copy of the text, so `what` must outlive the action. The callers
    // pass string literals.
    CallFunc* record(const char* what) {
        return CallFunc::create([this, what] { calls.emplace_back(what); });
    }
};

TEST_F(CompositeActionTest, SequenceRunsItsStepsBackToBackAndDurationsAddUp) {
    Node* node = addNode();
    Sequence* sequence =
        Sequence::create({record("start"), MoveBy::create(0.5f, {60.0f, 0.0f}), record("moved"),
                          DelayTime::create(0.25f), record("waited")});
    ASSERT_NE(sequence, nullptr);
    // 0.5 for the move plus 0.25 for the delay; the three call-backs add nothing.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    node->runAction(sequence);

    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    stepFrames(29);  // half a second: the move ends and the next instant step runs with it
    EXPECT_EQ(node->getPosition(), Vec2(60.0f, 0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "moved"}));
    // This makes 44 frames, about 0.733 s, just short of 0.75 s. The next frame is the 45th and
    // completes the delay.
    stepFrames(14);
    EXPECT_EQ(calls.size(), 2u);
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "moved", "waited"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The close-up sequences remove their node and still rely on the call-backs
// right behind the removal; nothing timed runs after it.
TEST_F(CompositeActionTest, InstantStepsAfterRemoveSelfStillRunButNothingTimed) {
    // The reference keeps the node alive after RemoveSelf, so its parent and position can still be
    // read below.
    RefPtr<Node> node(addNode());
    node->setPosition(5.0f, 5.0f);
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), record("a"), record("b"),
                          MoveBy::create(0.2f, {100.0f, 0.0f}), record("never")}));
    // One second is far more than the 0.3 s the timed steps would need, so a missing "never" means
    // it was dropped, not that it is still to come.
    stepFrames(60);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 5.0f));
}

// Under AddressSanitizer: call-backs that stop their own sequence, or destroy
// the screen holding their node, end the sequence there; as after a removal,
// only the instant steps right behind still run.
TEST_F(CompositeActionTest, ACallBackMayStopItsSequenceOrDestroyItsScreen) {
    // Here the delay right behind the stop is timed, so it ends the sequence and "after stop" is
    // not reached.
    Node* stopper = addNode();
    stopper->runAction(Sequence::create({record("first"),
                                         CallFunc::create([stopper] { stopper->stopAllActions(); }),
                                         DelayTime::create(0.1f), record("after stop")}));
    Node* screen = addNode();
    Node* child = addNode(screen);
    // The action runs on the child while the call-back removes the child's parent, so the sequence
    // loses its own node in the middle of a step. "after destroy" is instant and still runs; the
    // delay behind it cuts off "never".
    child->runAction(
        Sequence::create({DelayTime::create(0.05f),
                          CallFunc::create([screen] { screen->removeFromParentAndCleanup(true); }),
                          record("after destroy"), DelayTime::create(0.1f), record("never")}));
    stepFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after destroy"}));
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestPart) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(
        {MoveTo::create(0.5f, {50.0f, 50.0f}), FadeTo::create(1.0f, 0), record("instant")});
    ASSERT_NE(spawn, nullptr);
    // The longest part is the 1 s fade; the move takes half of that and the call-back no time.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    stepFrames(1);
    EXPECT_EQ(calls.size(), 1u);
    stepFrames(29);
    EXPECT_EQ(node->getPosition(), Vec2(50.0f, 50.0f));
    // After 30 frames the move is complete but the fade is only half way.
    EXPECT_GT(node->getOpacity(), 0);
    stepFrames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatCountsAndRepeatForever) {
    Node* counted = addNode();
    int rounds = 0;
    // The repeat takes 3 x 0.1 s and moves 3 x 10 units, so it has long finished when 120 frames
    // have passed, while the endless one must still count as running.
    counted->runAction(Repeat::create(Sequence::create({MoveBy::create(0.1f, {10.0f, 0.0f}),
                                                        CallFunc::create([&rounds] { ++rounds; })}),
                                      3));
    Node* forever = addNode();
    int beats = 0;
    forever->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&beats] { ++beats; })})));
    stepFrames(120);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(counted->getPosition(), Vec2(30.0f, 0.0f));
    EXPECT_EQ(counted->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(beats, 8);  // two seconds of quarter-second beats
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, EasesStartAndLandExactlyAndShapeTheMiddle) {
    struct Case {
        EaseCurve curve;
        float middle;  // eased progress at t = 0.5
    };
    // At the middle the exponential curves give 2^-5 = 0.03125 and 1 - 2^-5 = 0.96875. BackOut and
    // ElasticOut are above 1 there, so an eased value must not be clamped to the 0..1 range.
    const Case cases[] = {
        {EaseCurve::SineIn, 0.2928932f},       {EaseCurve::SineOut, 0.7071068f},
        {EaseCurve::SineInOut, 0.5f},          {EaseCurve::ExponentialIn, 0.03125f},
        {EaseCurve::ExponentialOut, 0.96875f}, {EaseCurve::BackOut, 1.0876975f},
        {EaseCurve::ElasticOut, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        // Compared exactly, not nearly: a small error at the ends would leave an eased action
        // slightly off its target.
        EXPECT_EQ(easeValue(c.curve, 0.0f), 0.0f);
        EXPECT_EQ(easeValue(c.curve, 1.0f), 1.0f);
        EXPECT_NEAR(easeValue(c.curve, 0.5f), c.middle, 1e-5f);
    }
    // An eased move lands exactly on its end, overshoot or not.
    Node* node = addNode();
    // Frame 15 of 30 is t = 0.5, where BackOut gives about 1.088, so x is near 108.8 and beyond
    // the target.
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {100.0f, 0.0f})));
    stepFrames(15);
    EXPECT_GT(node->getPosition().x, 100.0f);
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 0.0f));
}

}  // namespace
