/*
 * Checks that Animate shows an Animation's frames at the right moments, stays on the last one and
 * can be started again. The fixture builds four frames of 0.1 s each. Tests either run the action
 * on a node and step the scene, or call startWithTarget and step themselves with chosen times.
 */
#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Animate.h"
#include "engine/resources/Animation.h"

namespace render_test {
namespace {

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrame;

class AnimateTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        for (int i = 0; i < 4; ++i) {
            const std::string name = "xt_" + std::to_string(i + 1) + ".png";
            // The widths run from 4 to 7, so the sprite's size also tells which frame it took.
            writeSolidImage(name, 4 + i, 4, {255, 255, 255, 255});
            animation->addSpriteFrameWithFile(name);
        }
        animation->setDelayPerUnit(0.1f);
    }

    // Finds the sprite's frame by comparing it with each one in the animation; -1 means that it
    // shows none of them.
    int shownIndex(const Sprite* sprite) const {
        for (std::size_t i = 0; i < animation->getFrames().size(); ++i)
            if (sprite->isFrameDisplayed(animation->getFrames()[i])) return static_cast<int>(i);
        return -1;
    }

    engine::RefPtr<Animation> animation = Animation::create();
};

TEST_F(AnimateTest, FrameIShowsAtITimesTheDelayAndTheLastFrameStays) {
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    Animate* animate = Animate::create(animation.get());
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);

    // Frames of 1/60 s: 6 frames make one delay.
    struct Step {
        int frames;  // frames stepped since the start
        int expectedIndex;
    };
    int stepped = 0;
    // The counts are totals, so the loop steps the difference. They sit on both sides of each
    // change: after 5 frames (0.083 s) index 0 still shows, after 6 (0.1 s) index 1.
    for (const Step& s : {Step{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 3}, {23, 3}}) {
        stepFrames(s.frames - stepped);
        stepped = s.frames;
        EXPECT_EQ(shownIndex(sprite), s.expectedIndex) << "after " << s.frames << " frames";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    stepFrames(1);  // 24 frames = 0.4 s
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    stepFrames(30);
    EXPECT_EQ(shownIndex(sprite), 3);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(7.0f, 4.0f));
}

TEST_F(AnimateTest, EachStartBeginsAgainAtTheFirstFrame) {
    // What a repeat does between passes: start the same action again.
    Sprite* sprite = Sprite::create();
    // Held here because no node runs the action, and it must survive from the first start to the
    // second.
    engine::RefPtr<Animate> animate = Animate::create(animation.get());
    animate->startWithTarget(sprite);
    animate->step(0.0f);
    EXPECT_EQ(shownIndex(sprite), 0);
    animate->step(0.4f);
    EXPECT_EQ(shownIndex(sprite), 3);
    EXPECT_TRUE(animate->isDone());
    animate->stop();

    animate->startWithTarget(sprite);
    animate->step(0.0f);
    EXPECT_EQ(shownIndex(sprite), 0);
    // 0.25 s is two and a half delays, so the third frame shows.
    animate->step(0.25f);
    EXPECT_EQ(shownIndex(sprite), 2);
    animate->stop();
}

TEST_F(AnimateTest, RefusesEmptyAnimationsAndIgnoresNodesThatAreNotSprites) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    // A file that cannot be loaded is refused and leaves the four frames as they were.
    EXPECT_FALSE(animation->addSpriteFrameWithFile("zdx_fire_a_9.png"));
    EXPECT_EQ(animation->getFrames().size(), 4u);

    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // Makes sure that the message looked for below comes from this run.
    logLines.clear();
    // The action can be started on a plain node; it logs a message and ends without showing
    // anything.
    plain->runAction(Animate::create(animation.get()));
    stepFrames(30);
    EXPECT_TRUE(logged("not a sprite"));
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TheCacheKeepsAnimationsUntilEmptied) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    cache.addAnimation(animation.get(), "fly");
    EXPECT_EQ(cache.getAnimation("fly"), animation.get());
    EXPECT_EQ(cache.getAnimation("eat"), nullptr);
    cache.removeAllAnimations();
    EXPECT_EQ(cache.getAnimation("fly"), nullptr);
    // Animations kept elsewhere still make new actions.
    EXPECT_NE(Animate::create(animation.get()), nullptr);
}

}  // namespace
}  // namespace render_test
