/*
 * Checks when scheduled callbacks run and what elapsed time they are given. Time moves only as the
 * tests step frames, so call counts can be predicted exactly. Several cases change the schedule,
 * or remove the target, from inside a running callback, which the scheduler has to survive. An
 * entry is identified by its target and key together.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using engine::Node;

namespace {

class SchedulerTest : public testing_support::SceneFixture {
protected:
    // The scene takes the node, so it outlives the frame and its callbacks run.
    Node* onStage() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, IntervalCallsComeOneIntervalApartWithTheTimeSinceTheLastCall) {
    Node* node = onStage();
    std::vector<float> deltas;
    node->schedule([&](float dt) { deltas.push_back(dt); }, 1.0f, "second");
    // A frame is a sixtieth of a second: 59 of them fall just short of the interval and the next
    // one reaches it.
    stepFrames(59);
    EXPECT_TRUE(deltas.empty());
    stepFrames(1);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0], 1.0f, 1e-4f);
    stepFrames(60 * 59);
    EXPECT_EQ(deltas.size(), 60u);  // no drift over a minute
}

TEST_F(SchedulerTest, AStallGivesOneCallWithTheAccumulatedTimeNotABurst) {
    Node* node = onStage();
    std::vector<float> deltas;
    node->schedule([&](float dt) { deltas.push_back(dt); }, 0.05f, "fast");
    director->drawFrame(5.0f);  // clamped to the director's longest frame
    ASSERT_EQ(deltas.size(), 1u);
    // The single call receives the whole clamped frame time, not the 0.05 interval.
    EXPECT_NEAR(deltas[0], engine::Director::kMaxDeltaTime, 1e-5f);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleAndRescheduleItself) {
    Node* node = onStage();
    int calls = 0;
    // Named so that it can pass itself to schedule again. It removes its own entry while that
    // entry is being called, then adds a new one under the same key until the third call.
    std::function<void(float)> tick = [&](float) {
        ++calls;
        node->unschedule("tick");
        if (calls < 3) node->schedule(tick, 0.5f, "tick");
    };
    node->schedule(tick, 0.5f, "tick");
    stepSeconds(5.0);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsIntervalWithoutDuplicating) {
    Node* node = onStage();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.0f, "k");
    node->schedule([&](float) { ++calls; }, 0.5f, "k");
    stepSeconds(2.0);
    // Two seconds at 0.5 give four calls. Had the first entry stayed beside the second, its two
    // calls would make six.
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Node* node = onStage();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 3.5f, "unlock");
    // The checks stand on both sides of the 3.5 second delay, at 3.4 and 3.6.
    stepSeconds(3.4);
    EXPECT_EQ(calls, 0);
    stepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    stepSeconds(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("unlock"));
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsOwnTarget) {
    Node* node = onStage();
    int calls = 0;
    node->schedule(
        [&](float) {
            // Counted before the removal, because that can destroy this closure along with the
            // node.
            ++calls;
            node->removeFromParent();  // last reference: the node dies in its own call
        },
        0.0f, "suicide");
    stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunBeforeTimersAndPauseWithTheDirector) {
    std::vector<std::string> order;
    class Updater : public Node {
    public:
        explicit Updater(std::vector<std::string>* log) : _log(log) {}
        void update(float) override { _log->push_back("update"); }

    private:
        std::vector<std::string>* _log;
    };
    auto* node = engine::autoreleased(new Updater(&order));
    scene->addChild(node);
    node->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
    // Registered after the timer, yet expected to run before it: the order comes from the kind of
    // call, not from registration.
    node->scheduleUpdate();
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer"}));
    director->pause();
    int posted = 0;
    director->getScheduler()->performFunctionInMainThread([&] { ++posted; });
    stepFrames(2);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(posted, 1);  // posted work still arrives while paused
    director->resume();
    stepFrames(1);
    // The paused frames added nothing; this one adds one update and one timer call to the earlier
    // two.
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(SchedulerTest, NonNodeTargetsRunForEver) {
    struct Service : engine::Ref {};
    auto* service = new Service();
    int calls = 0;
    director->getScheduler()->schedule([&](float) { ++calls; }, service, 1.0f, false, "second");
    stepSeconds(3.0);
    EXPECT_EQ(calls, 3);
    // A plain Ref has no stage to leave and no clean-up to end its calls, so the test ends them
    // before giving up its reference.
    director->getScheduler()->unscheduleAllForTarget(service);
    service->release();
}

}  // namespace
