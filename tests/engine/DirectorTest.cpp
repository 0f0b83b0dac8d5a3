/*
 * Checks the director's three jobs that need no drawing result: fitting the design area into the
 * window, advancing time, and tearing down a scene. The first test compares the viewport and then
 * sends pixels back through the inverse mapping. The others step frames with the clock set by hand
 * or with a scheduled function as a witness. All act on the director and scene supplied by the
 * fixture.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "support/SceneFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

class DirectorTest : public testing_support::SceneFixture {};

TEST_F(DirectorTest, ShowAllLetterboxesAndMapsPixelsToDesignUnits) {
    struct Case {
        Size frame;
        Size design;
        float scale;
        float barX;
        float barY;
    };
    // The scale is the smaller of the two ratios. In the first case 720/640 = 1.125 and 1280/1136
    // = 1.127, so 1.125 wins; the design then covers 1136 x 1.125 = 1278 rows, and the 2 left over
    // make a bar of 1 at top and bottom.
    const Case cases[] = {
        {{720, 1280}, {640, 1136}, 1.125f, 0.0f, 1.0f},      // 1278 of 1280 rows used
        {{768, 1024}, {640, 960}, 1.0667f, 42.6667f, 0.0f},  // bars left and right
        {{1080, 1440}, {640, 1136}, 1.2676f, 134.3662f, 0.0f},
        {{640, 1500}, {640, 1136}, 1.0f, 0.0f, 182.0f},          // bars top and bottom
        {{1080, 1776}, {640, 1052.4f}, 1.6875f, 0.0f, 0.0375f},  // fractional height
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(c.design);
        EXPECT_NEAR(director->getViewportScale(), c.scale, 1e-3f);
        EXPECT_NEAR(director->getViewport().origin.x, c.barX, 1e-2f);
        EXPECT_NEAR(director->getViewport().origin.y, c.barY, 1e-2f);
        EXPECT_EQ(director->getVisibleSize(), c.design);
        EXPECT_EQ(director->getWinSize(), c.design);

        Vec2 design;
        // The top-left pixel of the design area is the design point (0, height).
        const engine::Rect& vp = director->getViewport();
        // Frame pixels count down from the top while design units count up from the bottom, so the
        // viewport's origin maps to the full design height.
        ASSERT_TRUE(director->convertFramePointToDesign(vp.origin, &design));
        EXPECT_NEAR(design.x, 0.0f, 1e-3f);
        EXPECT_NEAR(design.y, c.design.height, 1e-2f);
        // The centre maps to the centre.
        ASSERT_TRUE(
            director->convertFramePointToDesign({c.frame.width / 2, c.frame.height / 2}, &design));
        EXPECT_NEAR(design.x, c.design.width / 2, 1e-2f);
        EXPECT_NEAR(design.y, c.design.height / 2, 1e-2f);
        // Only bars wider than one pixel are probed, since the probe sits at pixel 1 and would
        // fall inside the design area otherwise. A point on a bar has no design position and the
        // conversion reports false.
        if (c.barX > 1.0f) {
            EXPECT_FALSE(director->convertFramePointToDesign({1.0f, 10.0f}, &design));
        }
        if (c.barY > 1.0f) {
            EXPECT_FALSE(director->convertFramePointToDesign({10.0f, 1.0f}, &design));
        }
    }
}

TEST_F(DirectorTest, SteppingMovesAManualClockAndClampsStalls) {
    // With a manual clock, stepping frames is what moves the time: 60 frames add one second.
    engine::Clock::setManual(1000.0);
    stepFrames(60);
    EXPECT_NEAR(engine::Clock::now(), 1001.0, 1e-4);
    // A frame of 30 s stands for a stall. Both the delta and the clock advance only by the
    // maximum, so actions do not jump.
    director->drawFrame(30.0f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), engine::Director::kMaxDeltaTime);
    EXPECT_NEAR(engine::Clock::now(), 1001.0 + engine::Director::kMaxDeltaTime, 1e-4);
    engine::Clock::advance(11.0);  // a test can jump without stepping
    // 1001 plus the clamped 0.1 plus 11 gives 1012.1.
    EXPECT_NEAR(engine::Clock::now(), 1012.1, 1e-3);
}

TEST_F(DirectorTest, PurgeTearsTheSceneDownSoANewOneCanRun) {
    engine::Node* child = engine::Node::create();
    scene->addChild(child);
    int calls = 0;
    // The function is scheduled but no frame has run yet, so a count above 0 could only come from
    // the frame drawn after the purge.
    child->schedule([&](float) { ++calls; }, 0.0f, "tick");
    director->purge();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->drawFrame(kFrame);
    EXPECT_EQ(calls, 0);
    // The fixture's pointer is replaced because the old one refers to the scene that was just torn
    // down.
    scene = engine::Scene::create();
    director->runWithScene(scene);
    EXPECT_TRUE(scene->isRunning());
}

}  // namespace
