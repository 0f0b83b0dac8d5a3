#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::SpriteFrameCache;
using engine::Timeline;
using engine::Vec2;

// anim_test.csb: over 60 frames "dj_obj" moves linearly from (0, 0) to
// (120, -60), its opacity holds 255 until frame 30 and then 0, its picture
// turns from anim_1 to anim_2 at frame 40; "holder" hides at frame 20 and
// scales from 1 at frame 10 to (3, 5) at frame 50, easing in.
class TimelineTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeSheet("anim", "anim_1.png", "anim_2.png");
        tree = engine::LayoutLoader::load("UIFile/Animate/anim_test.csb");
        ASSERT_NE(tree.get(), nullptr);
        timeline = engine::LayoutLoader::loadTimeline("UIFile/Animate/anim_test.csb");
        ASSERT_NE(timeline.get(), nullptr);
        timeline->setLastFrameCallFunc([this] { ++lastFrameCalls; });
        obj =
            dynamic_cast<engine::Sprite*>(testing_support::TestDriver::find(tree.get(), "dj_obj"));
        holder = testing_support::TestDriver::find(tree.get(), "Holder");
        ASSERT_NE(obj, nullptr);
        ASSERT_NE(holder, nullptr);
    }

    void attach() {
        scene->addChild(tree.get());
        tree->runAction(timeline.get());
        driver.stepFrames(1);  // the action manager starts it
    }

    engine::SpriteFrame* frame(const char* name) const {
        return SpriteFrameCache::getInstance().findSpriteFrame(name);
    }

    RefPtr<Node> tree;
    RefPtr<Timeline> timeline;
    engine::Sprite* obj = nullptr;
    Node* holder = nullptr;
    int lastFrameCalls = 0;
};

TEST_F(TimelineTest, AttachingChangesNothingAndAWholePlayRunsItsTracks) {
    EXPECT_EQ(timeline->getDuration(), 60);
    EXPECT_EQ(timeline->getFrameRate(), 60.0f);
    EXPECT_EQ(timeline->getTracks().size(), 6u);  // the unknown property is dropped
    EXPECT_TRUE(logged("unknown track property \"wobble\""));

    obj->setOpacity(100);
    attach();
    driver.stepFrames(10);
    EXPECT_EQ(obj->getOpacity(), 100);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(logged("no node \"nobody\""));

    timeline->gotoFrameAndPlay(0, 0, false);
    EXPECT_EQ(obj->getPosition(), Vec2(0, 0));
    EXPECT_EQ(obj->getOpacity(), 255);
    EXPECT_EQ(obj->getSpriteFrame(), frame("anim_1.png"));
    driver.stepFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_NEAR(obj->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(obj->getPositionY(), -30.0f, 1e-3f);
    EXPECT_EQ(obj->getOpacity(), 0);  // a step key holds, then jumps
    EXPECT_FALSE(holder->isVisible());
    EXPECT_NEAR(holder->getScaleX(), 1.5f, 1e-3f);  // eased in: a quarter of the way
    EXPECT_NEAR(holder->getScaleY(), 2.0f, 1e-3f);
    driver.stepFrames(10);
    EXPECT_EQ(obj->getSpriteFrame(), frame("anim_2.png"));
    EXPECT_EQ(lastFrameCalls, 0);
    driver.stepFrames(20);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(obj->getPosition(), Vec2(120, -60));
    EXPECT_FALSE(timeline->isPlaying());
    driver.stepFrames(30);
    EXPECT_EQ(lastFrameCalls, 1);
}

TEST_F(TimelineTest, RangesLoopsAndRewinds) {
    attach();
    const struct {
        int start, end;
        int frames;  // until the call-back
        Vec2 first;
    } ranges[] = {
        {10, 20, 10, {20, -10}},    // start..end
        {30, 0, 30, {60, -30}},     // start to the end
        {0, 0, 60, {0, 0}},         // the whole timeline
        {50, 200, 10, {100, -50}},  // clamped to the end
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.start);
        lastFrameCalls = 0;
        timeline->gotoFrameAndPlay(r.start, r.end, false);
        EXPECT_EQ(obj->getPosition(), r.first);
        driver.stepFrames(r.frames - 1);
        EXPECT_EQ(lastFrameCalls, 0);
        driver.stepFrames(1);
        EXPECT_EQ(lastFrameCalls, 1);
    }

    // A loop calls back at the end of every round and starts over.
    lastFrameCalls = 0;
    timeline->gotoFrameAndPlay(0, 30, true);
    driver.stepFrames(95);
    EXPECT_EQ(lastFrameCalls, 3);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_TRUE(timeline->isPlaying());

    // A rewind shows frame 0 again and stays there.
    driver.stepFrames(40);
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(obj->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(holder->isVisible());
    EXPECT_EQ(obj->getSpriteFrame(), frame("anim_1.png"));
    driver.stepFrames(30);
    EXPECT_EQ(obj->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, ThePlayMayBeAskedForBeforeTheTimelineIsAttached) {
    timeline->gotoFrameAndPlay(30, 0, false);
    EXPECT_EQ(obj->getPosition(), Vec2(0, 0));  // nothing bound yet
    scene->addChild(tree.get());
    tree->runAction(timeline.get());
    driver.stepFrames(1);
    EXPECT_NEAR(obj->getPositionX(), 62.0f, 1e-3f);  // frame 30 on attaching, then one more
}

TEST_F(TimelineTest, TheLastFrameCallBackMayRemoveItsOwnTree) {
    attach();
    Node* dragged = tree.get();
    timeline->setLastFrameCallFunc([&] {
        ++lastFrameCalls;
        dragged->setVisible(false);
        dragged->removeFromParent();  // with clean-up
        dragged = nullptr;
        tree = nullptr;  // the last reference but the action manager's
    });
    timeline->gotoFrameAndPlay(0, 10, true);
    Timeline* raw = timeline.get();
    timeline = nullptr;  // only the action manager holds it now
    driver.stepFrames(10);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(dragged, nullptr);
    driver.stepFrames(30);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    (void)raw;
}

TEST_F(TimelineTest, TheCallBackMayRewindOrReplay) {
    attach();
    timeline->setLastFrameCallFunc([&] {
        if (++lastFrameCalls == 1)
            timeline->gotoFrameAndPlay(0, 20, false);
        else
            timeline->gotoFrameAndPause(0);
    });
    timeline->gotoFrameAndPlay(40, 60, true);
    driver.stepFrames(20);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(timeline->getEndFrame(), 20);
    EXPECT_FALSE(timeline->isLoop());
    driver.stepFrames(20);
    EXPECT_EQ(lastFrameCalls, 2);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(obj->getPosition(), Vec2(0, 0));
}

TEST_F(TimelineTest, AFileWithoutATimelineGivesAnEmptyOne) {
    RefPtr<Timeline> empty = engine::LayoutLoader::loadTimeline("UIFile/UIStretch.csb");
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_TRUE(empty->getTracks().empty());
    EXPECT_EQ(engine::LayoutLoader::loadTimeline("UIFile/none.csb"), nullptr);
}

}  // namespace
}  // namespace ui_test
