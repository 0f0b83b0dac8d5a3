/*
 * Tests the driver that plays the part of the user: it presses, moves and lifts a finger, sends
 * keys and tilt, steps time and reads back the picture. Touches are given in design units and
 * travel through the event dispatcher to listeners that record each phase in a vector, which the
 * tests then compare with the expected path. The scene and director come from the fixture, and
 * time moves only on the manual clock, so frame counts and positions can be worked out in advance.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "support/SceneFixture.h"
#include "support/TestDriver.h"

namespace driver_test {
namespace {

using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using testing_support::colourText;
using testing_support::FrameImage;
using testing_support::nearColour;

// What a touch listener on a node saw: one entry per phase.
struct Seen {
    char phase;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    Vec2 location;
};

class DriverTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is taken out before the fixture is torn
        // down.
        engine::Log::setSink(nullptr);
        SceneFixture::TearDown();
    }

    // A node of `size` named `name` under `parent` whose listener claims the
    // touches that begin inside its content box and records every phase.
    Node* touchable(Node* parent, const std::string& name, const Size& size,
                    std::vector<Seen>& seen) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        parent->addChild(node);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The touch is brought into the node's own space first, which undoes the position, scale
        // and rotation of the node and its ancestors, so a plain box test is enough. Edges count
        // as inside. Returning true claims the touch. The vector is held by reference and must
        // outlive any touch sent to the node.
        listener->onTouchBegan = [node, &seen](engine::Touch* touch) {
            const Vec2 local = node->convertToNodeSpace(touch->getLocation());
            const Size& box = node->getContentSize();
            if (local.x < 0 || local.y < 0 || local.x > box.width || local.y > box.height)
                return false;
            seen.push_back({'b', touch->getLocation()});
            return true;
        };
        listener->onTouchMoved = [&seen](engine::Touch* t) {
            seen.push_back({'m', t->getLocation()});
        };
        listener->onTouchEnded = [&seen](engine::Touch* t) {
            seen.push_back({'e', t->getLocation()});
        };
        listener->onTouchCancelled = [&seen](engine::Touch* t) {
            seen.push_back({'c', t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    static void expectNear(const Vec2& a, const Vec2& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testing_support::TestDriver driver;
    std::vector<std::string> logLines;
};

TEST_F(DriverTest, FingerArrivesAtTheDesignPointWhateverTheFrameAndNotFromTheBars) {
    // The pad covers the whole 640x960 design area, so only the bars can make a press miss. With a
    // 640x1400 frame the scale is 1 and each bar is (1400 - 960) / 2 = 220 units high, so y = 970
    // lies 10 units inside the upper one. With 1000x960 the side bars are 180 wide and x = -30
    // falls in the left one.
    struct Case {
        Size frame;
        Vec2 inBar;  // a design point that maps into a letterbox bar
    };
    // Same aspect, half and double scale, bars above and below, bars at the sides.
    for (const Case& c :
         {Case{{640, 960}, {320, -1}}, Case{{320, 480}, {-1, 480}}, Case{{1280, 1920}, {641, 480}},
          Case{{640, 1400}, {320, 970}}, Case{{1000, 960}, {-30, 480}}}) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        director->setFrameSize(c.frame);
        std::vector<Seen> seen;
        Node* pad = touchable(scene, "pad", {640, 960}, seen);
        pad->setPosition(320, 480);

        // A refused press leaves no finger down, so the move and the lift that follow have nothing
        // to act on and fail as well.
        EXPECT_FALSE(driver.touchDown(c.inBar));
        EXPECT_FALSE(driver.isTouchDown());
        EXPECT_FALSE(driver.touchMove({10, 10}));
        EXPECT_FALSE(driver.touchUp({10, 10}));
        EXPECT_TRUE(seen.empty());

        ASSERT_TRUE(driver.touchDown({100.5f, 200.25f}));
        EXPECT_FALSE(driver.touchDown({300, 300}));  // one finger at a time
        EXPECT_TRUE(driver.touchMove({150, 250}));
        EXPECT_TRUE(driver.touchMove(c.inBar));  // sliding into a bar still moves
        EXPECT_TRUE(driver.touchUp({160, 260}));
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(std::string({seen[0].phase, seen[1].phase, seen[2].phase, seen[3].phase}),
                  "bmme");
        expectNear(seen[0].location, {100.5f, 200.25f});
        expectNear(seen[1].location, {150, 250});
        expectNear(seen[2].location, c.inBar);
        expectNear(seen[3].location, {160, 260});

        seen.clear();
        ASSERT_TRUE(driver.touchDown({50, 50}));
        EXPECT_TRUE(driver.touchCancel());
        // The first cancel already ended the touch, so a second one finds no finger.
        EXPECT_FALSE(driver.touchCancel());
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].phase, 'c');
        // The pad's listener refers to this pass's vector, which is about to go out of scope, and
        // a pad left behind would also compete for the next pass's touches.
        pad->removeFromParent();
    }
}

TEST_F(DriverTest, TapFindsTheFirstNodeDepthFirstAndHitsItsWorldCentre) {
    // A panel moved and scaled, holding a rotated button: the tap must land
    // on the button wherever the transforms put it.
    Node* panel = Node::create();
    panel->setName("Panel");
    panel->setContentSize({300, 300});
    panel->setPosition(100, 200);
    panel->setScale(1.5f);
    scene->addChild(panel);
    std::vector<Seen> button;
    Node* deep = touchable(panel, "Button", {60, 30}, button);
    deep->setPosition(200, 100);
    deep->setRotation(90.0f);
    // A later sibling of the panel with the same name: drawn after, found after.
    std::vector<Seen> later;
    touchable(scene, "Button", {50, 50}, later)->setPosition(500, 800);

    EXPECT_EQ(driver.find("Button"), deep);
    // The typed search needs both the name and the type to match; the button is a plain Node.
    EXPECT_EQ(driver.find<engine::LayerColor>("Button"), nullptr);
    EXPECT_EQ(driver.find("Panel"), panel);
    // The panel's offset is added after its scale: 100 + 200 * 1.5 = 400 and 200 + 100 * 1.5 =
    // 350. The button turns about its anchor, which is its middle, so the rotation does not move
    // the centre.
    expectNear(driver.worldCentre(deep), {100 + 200 * 1.5f, 200 + 100 * 1.5f});

    const auto framesBefore = director->getTotalFrames();
    ASSERT_TRUE(driver.tap("Button"));
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);  // a frame between down and up
    // A tap is a press and a lift with no move in between.
    ASSERT_EQ(button.size(), 2u);
    EXPECT_EQ(button[0].phase, 'b');
    EXPECT_EQ(button[1].phase, 'e');
    expectNear(button[1].location, {400, 350});
    EXPECT_TRUE(later.empty());

    EXPECT_FALSE(driver.tap("Nobody"));
    // A failed search names the missing node in the log, which tells a test's reader which tap
    // went wrong.
    EXPECT_TRUE(logged("Nobody"));
    EXPECT_FALSE(driver.isTouchDown());
}

TEST_F(DriverTest, DragMovesOneStepPerFrameAndLiftsOnTheTarget) {
    std::vector<Seen> handle;
    touchable(scene, "Handle", {40, 40}, handle)->setPosition(100, 100);
    std::vector<Seen> slot;
    touchable(scene, "Slot", {40, 40}, slot)->setPosition(300, 500);

    const double before = engine::Clock::now();
    // Four steps over a distance of (100, 200) advance the finger by (25, 50) each.
    ASSERT_TRUE(driver.drag("Handle", Vec2{200, 300}, 4));
    // One frame after the press, then one per move.
    EXPECT_NEAR(engine::Clock::now() - before, 5.0 / 60.0, 1e-6);
    // One press, four moves and one lift. The lift repeats the last move's position, which is why
    // the target appears twice in the expected path.
    ASSERT_EQ(handle.size(), 6u);
    const Vec2 expected[] = {{100, 100}, {125, 150}, {150, 200},
                             {175, 250}, {200, 300}, {200, 300}};
    for (std::size_t i = 0; i < handle.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handle[i].phase, i == 0 ? 'b' : i + 1 == handle.size() ? 'e' : 'm');
        expectNear(handle[i].location, expected[i]);
    }

    handle.clear();
    // A target given by name stands for that node's centre, here (300, 500).
    ASSERT_TRUE(driver.drag("Handle", "Slot", 2));
    ASSERT_FALSE(handle.empty());
    expectNear(handle.back().location, {300, 500});
    EXPECT_TRUE(slot.empty());  // the handle kept the touch it claimed

    // Either end may be missing. In both cases the drag fails without leaving a finger down, so
    // later touches still work.
    EXPECT_FALSE(driver.drag("Handle", "Nowhere", 2));
    EXPECT_FALSE(driver.drag("Nowhere", Vec2{1, 1}, 2));
    EXPECT_FALSE(driver.isTouchDown());
}

TEST_F(DriverTest, BackKeyAndTiltReachTheirListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> keys;
    auto* keyboard = engine::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](int code) { keys.push_back("down " + std::to_string(code)); };
    keyboard->onKeyReleased = [&](int code) { keys.push_back("up " + std::to_string(code)); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, node);
    std::vector<double> reading;
    auto* sensor = engine::EventListenerAcceleration::create();
    sensor->onAcceleration = [&](double x, double y, double z, double timestamp) {
        reading = {x, y, z, timestamp};
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(sensor, node);

    driver.pressBack();
    // One press followed by one release, both carrying the same key code.
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
    // Frames pass first so that the timestamp below is compared with a clock that has moved on.
    driver.stepFrames(3);
    driver.tilt(0.25, -0.5);
    ASSERT_EQ(reading.size(), 4u);
    // Both values are exact binary fractions, so plain equality holds even if they pass through a
    // float on the way.
    EXPECT_EQ(reading[0], 0.25);
    EXPECT_EQ(reading[1], -0.5);
    // The caller gives only x and y; the driver fills in z.
    EXPECT_EQ(reading[2], -1.0);
    EXPECT_EQ(reading[3], engine::Clock::now());
}

TEST_F(DriverTest, TimeMovesInWholeFramesOnTheManualClock) {
    ASSERT_TRUE(engine::Clock::isManual());
    const double start = engine::Clock::now();
    const auto frames = director->getTotalFrames();
    // One second is 60 frames of 1/60 s. The clock check allows a small error because the frame
    // step is not an exact binary fraction.
    driver.stepSeconds(1.0);
    EXPECT_EQ(director->getTotalFrames(), frames + 60);
    EXPECT_NEAR(engine::Clock::now() - start, 1.0, 1e-5);

    bool fired = false;
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([&] { fired = true; })}));
    const auto waitFrom = director->getTotalFrames();
    // The condition ends the wait long before the limit of 2 s: the delay of 0.5 s takes about 30
    // frames. The margin of one frame allows for rounding at the boundary.
    EXPECT_TRUE(driver.stepUntil([&] { return fired; }, 2.0));
    EXPECT_NEAR(static_cast<double>(director->getTotalFrames() - waitFrom), 30.0, 1.0);

    const auto timeoutFrom = director->getTotalFrames();
    EXPECT_FALSE(driver.stepUntil([] { return false; }, 0.25));
    // A condition that stays false uses up the whole limit, 0.25 * 60 = 15 frames, and no more.
    EXPECT_EQ(director->getTotalFrames(), timeoutFrom + 15);
}

TEST_F(DriverTest, RenderedFrameIsMeasuredInDesignUnits) {
    director->setFrameSize({640, 1200});  // bars of 120 pixels above and below
    auto* red = engine::LayerColor::create({255, 0, 0, 255}, 200, 100);
    red->setPosition(100, 100);
    scene->addChild(red);
    // Alpha 128 over black gives a blue of 255 * 128 / 255 = 128, the value expected from the
    // region's mean below.
    auto* half = engine::LayerColor::create({0, 0, 255, 128}, 100, 100);
    half->setPosition(400, 600);
    scene->addChild(half);

    const auto frames = director->getTotalFrames();
    const FrameImage frame = driver.renderFrame();
    EXPECT_EQ(director->getTotalFrames(), frames);  // drawing lets no time pass
    EXPECT_EQ(frame.getWidth(), 640);
    EXPECT_EQ(frame.getHeight(), 1200);

    const Color4B kRed{255, 0, 0, 255};
    const Color4B kBlack{0, 0, 0, 255};
    EXPECT_TRUE(nearColour(frame.at({150, 150}), kRed, 2)) << colourText(frame.at({150, 150}));
    // pixel() counts in frame pixels and so can reach the bars, whereas at() takes design points
    // and allows for them.
    EXPECT_EQ(frame.pixel(320, 10), kBlack);    // top bar
    EXPECT_EQ(frame.pixel(320, 1190), kBlack);  // bottom bar
    EXPECT_TRUE(nearColour(frame.meanColour({400, 600, 100, 100}), {0, 0, 128, 255}, 2))
        << colourText(frame.meanColour({400, 600, 100, 100}));
    // Half of this region is red, half black.
    EXPECT_TRUE(nearColour(frame.meanColour({200, 100, 200, 100}), {128, 0, 0, 255}, 2))
        << colourText(frame.meanColour({200, 100, 200, 100}));
    // The region is exactly the red block. The whole frame adds the blended blue and the black of
    // background and bars, which makes three.
    EXPECT_EQ(frame.countDistinctColours({100, 100, 200, 100}), 1u);
    EXPECT_EQ(frame.countDistinctColours(), 3u);
    EXPECT_EQ(frame.meanColour({700, 100, 10, 10}), Color4B(0, 0, 0, 0));  // off the picture

    // A reference kept as a file reads back identical; moving the red block
    // changes exactly the pixels it left and the ones it now covers.
    char pattern[] = "/tmp/doctor-driver-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string reference = std::string(pattern) + "/reference.png";
    ASSERT_TRUE(frame.savePng(reference));
    const std::optional<FrameImage> loaded = FrameImage::load(reference);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(frame.differenceFrom(*loaded, 0), 0.0);
    // A picture loaded from a file knows nothing of the bars, so the design point has to be raised
    // by the bar height of 120.
    EXPECT_TRUE(nearColour(loaded->at({150, 150 + 120}), kRed, 0));  // one unit per pixel

    red->setPosition(100, 300);
    const FrameImage moved = driver.renderFrame();
    // The old and new places do not overlap, so two areas of 200 * 100 pixels change: 40000 of
    // 768000, or about 0.052 of the frame.
    EXPECT_NEAR(moved.differenceFrom(*loaded, 8), 2.0 * 200 * 100 / (640.0 * 1200), 1e-3);
    // A picture made from no surface has nothing to compare, and that counts as a complete
    // difference rather than as none.
    EXPECT_EQ(moved.differenceFrom(FrameImage::fromSurface(nullptr, {}, 1, 0), 8), 1.0);
    EXPECT_FALSE(FrameImage::load(std::string(pattern) + "/missing.png").has_value());
    std::filesystem::remove_all(pattern);
}

TEST_F(DriverTest, RenderingEveryFrameLetsTheGameCaptureTheScreen) {
    // The layer fills only the lower half of the design area, so the sample at y = 100 is green
    // and the one at y = 700 is black.
    scene->addChild(engine::LayerColor::create({0, 255, 0, 255}, 640, 480));
    driver.renderEveryFrame();
    char pattern[] = "/tmp/doctor-driver-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/GamePic_1.jpg";
    bool ok = false;
    engine::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; }, path);
    // The capture call only places the request; the flag is read after these frames, in which the
    // picture is taken and the call-back runs.
    driver.stepFrames(2);
    EXPECT_TRUE(ok);
    const std::optional<FrameImage> shot = FrameImage::load(path);
    ASSERT_TRUE(shot.has_value());
    // JPEG is lossy, hence a wider tolerance than for the PNG above.
    EXPECT_TRUE(nearColour(shot->at({320, 100}), {0, 255, 0, 255}, 12))
        << colourText(shot->at({320, 100}));
    EXPECT_TRUE(nearColour(shot->at({320, 700}), {0, 0, 0, 255}, 12));
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace driver_test
