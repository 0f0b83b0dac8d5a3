/*
 * Checks how the action manager steps running actions: their order, their exact end, and what
 * happens when a step or call-back changes the set of actions being walked. A small probe action
 * reports its progress to a lambda, so the tests can count steps and see their order. Most tests
 * start actions on nodes in the scene and step whole frames; one compares a separate manager with
 * an action stepped by hand. The rule that recurs is that an action started during a pass takes
 * its first step in the next one.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using engine::Node;

namespace {

// An interval action that reports every progress value it is given.
class Probe : public engine::ActionInterval {
public:
    // The constructor is private, so a probe can only be made here and is handed to the
    // autorelease pool at once; callers do not delete it.
    static Probe* create(float duration, std::function<void(float)> onUpdate) {
        return engine::autoreleased(new Probe(duration, std::move(onUpdate)));
    }
    // The value is the progress from 0 to 1, not a time in seconds.
    void update(float t) override { _onUpdate(t); }

private:
    Probe(float duration, std::function<void(float)> onUpdate)
        : engine::ActionInterval(duration), _onUpdate(std::move(onUpdate)) {}
    std::function<void(float)> _onUpdate;
};

class ActionManagerTest : public testing_support::SceneFixture {
protected:
    // Nodes are added to the scene because actions on a node outside it do not step.
    Node* onStage() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionManagerTest, IntervalProgressEndsExactlyOnOneAndZeroDurationsFinishAtOnce) {
    Node* node = onStage();
    std::vector<float> ts;
    node->runAction(Probe::create(0.05f, [&](float t) { ts.push_back(t); }));
    stepFrames(5);
    // At 1/60 s a frame, 0.05 s takes three steps: 1/3, 2/3 and 1. The other two frames report
    // nothing, since the finished action is gone.
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_NEAR(ts[0], 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(ts.back(), 1.0f);

    std::vector<float> zero;
    node->runAction(Probe::create(0.0f, [&](float t) { zero.push_back(t); }));
    stepFrames(2);
    // A zero duration skips straight to 1 and reports it a single time.
    EXPECT_EQ(zero, std::vector<float>{1.0f});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsOnANodeStepInTheOrderTheyWereStarted) {
    Node* node = onStage();
    std::vector<std::string> order;
    node->runAction(Probe::create(1.0f, [&](float) { order.push_back("first"); }));
    node->runAction(Probe::create(1.0f, [&](float) { order.push_back("second"); }));
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, AStepMayStopItsOwnTargetAndStartSomethingNew) {
    Node* node = onStage();
    int newSteps = 0;
    int oldSteps = 0;
    node->runAction(Probe::create(1.0f, [&](float) {
        ++oldSteps;
        // This stops the very action whose lambda is running, so the action object has to stay
        // alive until the call returns.
        node->stopAllActions();
        node->runAction(Probe::create(1.0f, [&](float) { ++newSteps; }));
    }));
    stepFrames(1);
    EXPECT_EQ(oldSteps, 1);
    EXPECT_EQ(newSteps, 0);  // started during stepping: first step next frame
    stepFrames(2);
    EXPECT_EQ(oldSteps, 1);
    // The first probe is gone and its replacement has stepped in each of the two later frames.
    EXPECT_EQ(newSteps, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, AStepMayDestroyItsTargetsAncestor) {
    Node* screen = onStage();
    Node* child = Node::create();
    screen->addChild(child);
    int laterSteps = 0;
    // Only the scene tree holds the screen, so this destroys the child and both its actions while
    // the first is still being stepped.
    child->runAction(Probe::create(1.0f, [&](float) { screen->removeFromParent(); }));
    child->runAction(Probe::create(1.0f, [&](float) { ++laterSteps; }));
    stepFrames(3);  // ASan: nothing of the screen is touched after it died
    EXPECT_EQ(laterSteps, 0);
}

TEST_F(ActionManagerTest, ActionsWaitOffStageAndFreezeWhilePaused) {
    engine::RefPtr<Node> holder(Node::create());  // off stage: nothing else keeps it
    Node* node = holder.get();
    int steps = 0;
    // Started before the node joins the scene: the action is kept waiting and its time does not
    // run until then.
    node->runAction(Probe::create(10.0f, [&](float) { ++steps; }));
    stepFrames(2);
    EXPECT_EQ(steps, 0);
    scene->addChild(node);
    stepFrames(2);
    EXPECT_EQ(steps, 2);
    node->pause();
    stepFrames(2);
    EXPECT_EQ(steps, 2);
    node->resume();
    director->pause();
    stepFrames(2);
    EXPECT_EQ(steps, 2);
    director->resume();
    // Nothing is made up for the paused frames: one frame after resuming gives one step.
    stepFrames(1);
    EXPECT_EQ(steps, 3);
}

TEST_F(ActionManagerTest, AnActionObjectRunsOnOneNodeOnly) {
    Node* a = onStage();
    Node* b = onStage();
    int steps = 0;
    Probe* probe = Probe::create(1.0f, [&](float) { ++steps; });
    a->runAction(probe);
    // The probe already belongs to the first node. The second call changes nothing, so the frame
    // steps it once and not twice.
    b->runAction(probe);
    stepFrames(1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppingByTagAndHandle) {
    Node* node = onStage();
    Probe* tagged = Probe::create(1.0f, [](float) {});
    tagged->setTag(7);
    node->runAction(tagged);
    Probe* other = Probe::create(1.0f, [](float) {});
    node->runAction(other);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    // The tag picks out one action and leaves the untagged one running; that one is then stopped
    // through its pointer.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Between boundaries the manager takes a shortcut through the running
// action; the node must end up exactly where the action's own steps put it.
TEST_F(ActionManagerTest, SteadyFramesWriteExactlyWhatTheActionsOwnStepsWrite) {
    using namespace engine;
    // Each node needs its own loop, as an action serves a single target. The loop mixes relative
    // and absolute actions and takes 1.65 s a lap.
    const auto makeLoop = [] {
        return RepeatForever::create(Sequence::create(
            {MoveBy::create(0.3f, {37.0f, -11.0f}), ScaleTo::create(0.2f, 1.7f, 0.6f),
             FadeTo::create(0.25f, 40), RotateBy::create(0.15f, 33.0f),
             JumpBy::create(0.35f, {5.0f, 3.0f}, 9.0f, 2), DelayTime::create(0.1f),
             MoveTo::create(0.2f, {1.0f, 2.0f}), FadeIn::create(0.1f)}));
    };
    ActionManager manager;
    Node* managed = onStage();
    manager.addAction(makeLoop(), managed, false);
    Node* direct = onStage();
    // No manager takes hold of this copy, so the reference keeps it alive while it is stepped by
    // hand.
    const RefPtr<Action> own(makeLoop());
    own->startWithTarget(direct);
    // The steps are uneven and include zero, so boundaries are crossed at varying offsets. Six of
    // them add up to about 0.1011 s, and 600 frames to roughly six laps.
    const float dts[] = {1.0f / 60.0f, 0.013f, 0.031f, 1.0f / 30.0f, 0.0f, 0.0071f};
    for (int frame = 0; frame < 600; ++frame) {
        const float dt = dts[frame % 6];
        manager.update(dt);
        own->step(dt);
        SCOPED_TRACE(frame);
        // Exact equality is meant: both nodes receive the same sequence of float steps, so even
        // the last bit has to agree.
        ASSERT_EQ(managed->getPosition(), direct->getPosition());
        ASSERT_EQ(managed->getScaleX(), direct->getScaleX());
        ASSERT_EQ(managed->getScaleY(), direct->getScaleY());
        ASSERT_EQ(managed->getRotation(), direct->getRotation());
        ASSERT_EQ(managed->getOpacity(), direct->getOpacity());
    }
}

// Under AddressSanitizer: a call-back early in the frame stops, destroys or
// starts actions on nodes whose actions come later in the same pass.
TEST_F(ActionManagerTest, ACallBackMayStopDestroyOrStartActionsOnNodesLaterInTheFrame) {
    using namespace engine;
    Node* first = onStage();
    Node* stopped = onStage();
    Node* doomed = onStage();
    Node* joined = onStage();
    first->runAction(DelayTime::create(10.0f));  // steps first: its target came first
    for (Node* node : {stopped, doomed, joined})
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, {10.0f, 0.0f}), MoveBy::create(0.5f, {-10.0f, 0.0f})})));
    stepFrames(2);  // every loop is in its steady stretch
    const Vec2 stoppedAt = stopped->getPosition();
    const Vec2 joinedAt = joined->getPosition();
    std::vector<std::string> order;
    // The first node comes first in the pass, so this runs before the other three nodes are
    // stepped in that frame.
    first->runAction(CallFunc::create([&] {
        stopped->stopAllActions();
        // The scene is the only owner of this node, so it is destroyed here with its loop still
        // due in this pass.
        doomed->removeFromParent();
        joined->runAction(Probe::create(1.0f, [&](float) { order.push_back("new"); }));
    }));
    // Started before the frame begins, so unlike the probe added by the call-back it takes a step
    // in that same frame.
    joined->runAction(Probe::create(1.0f, [&](float) { order.push_back("old"); }));
    stepFrames(1);
    EXPECT_EQ(stopped->getPosition(), stoppedAt);
    EXPECT_NE(joined->getPosition(), joinedAt);  // its loop still stepped
    EXPECT_EQ(order, std::vector<std::string>{"old"});
    stepFrames(1);
    // In the second frame the two probes step in the order they were started.
    EXPECT_EQ(order, (std::vector<std::string>{"old", "old", "new"}));
    // The loop and both probes are still running.
    EXPECT_EQ(joined->getNumberOfRunningActions(), 3u);
}

}  // namespace
