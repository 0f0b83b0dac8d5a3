#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using engine::Node;

namespace {

// An interval action that reports every progress value it is given.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(float duration, std::function<void(float)> onUpdate) {
        return engine::autoreleased(new Probe(duration, std::move(onUpdate)));
    }
    void update(float t) override { _onUpdate(t); }

private:
    Probe(float duration, std::function<void(float)> onUpdate)
        : engine::ActionInterval(duration), _onUpdate(std::move(onUpdate)) {}
    std::function<void(float)> _onUpdate;
};

class ActionManagerTest : public testing_support::SceneFixture {
protected:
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
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_NEAR(ts[0], 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(ts.back(), 1.0f);

    std::vector<float> zero;
    node->runAction(Probe::create(0.0f, [&](float t) { zero.push_back(t); }));
    stepFrames(2);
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
        node->stopAllActions();
        node->runAction(Probe::create(1.0f, [&](float) { ++newSteps; }));
    }));
    stepFrames(1);
    EXPECT_EQ(oldSteps, 1);
    EXPECT_EQ(newSteps, 0);  // started during stepping: first step next frame
    stepFrames(2);
    EXPECT_EQ(oldSteps, 1);
    EXPECT_EQ(newSteps, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, AStepMayDestroyItsTargetsAncestor) {
    Node* screen = onStage();
    Node* child = Node::create();
    screen->addChild(child);
    int laterSteps = 0;
    child->runAction(Probe::create(1.0f, [&](float) { screen->removeFromParent(); }));
    child->runAction(Probe::create(1.0f, [&](float) { ++laterSteps; }));
    stepFrames(3);  // ASan: nothing of the screen is touched after it died
    EXPECT_EQ(laterSteps, 0);
}

TEST_F(ActionManagerTest, ActionsWaitOffStageAndFreezeWhilePaused) {
    engine::RefPtr<Node> holder(Node::create());  // off stage: nothing else keeps it
    Node* node = holder.get();
    int steps = 0;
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
    stepFrames(1);
    EXPECT_EQ(steps, 3);
}

TEST_F(ActionManagerTest, AnActionObjectRunsOnOneNodeOnly) {
    Node* a = onStage();
    Node* b = onStage();
    int steps = 0;
    Probe* probe = Probe::create(1.0f, [&](float) { ++steps; });
    a->runAction(probe);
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
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
