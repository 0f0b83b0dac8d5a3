#pragma once

#include <functional>
#include <memory>
#include <string>

#include "FrameImage.h"
#include "bots/BotHands.h"
#include "engine/math/Vec2.h"

namespace engine {
class HeadlessRenderer;
class Node;
}  // namespace engine

namespace testing_support {

// Plays the running scene the way a player would: time passes in frames of
// 1/60 s on the manual clock, fingers come down on design points (turned into
// frame pixels and back, as the host does, so a touch in a letterbox bar goes
// nowhere), keys and tilts go through the event dispatcher, and the frame can
// be drawn headless and looked at. It reaches the game only through the
// engine's input and clock; nodes are found by name for aiming and reading.
//
//   class HallTest : public testing_support::SceneFixture {
//   protected:
//       testing_support::TestDriver driver;
//   };
//   ...
//   ASSERT_TRUE(driver.tap("Button_Start"));
//   ASSERT_TRUE(driver.stepUntil([&] { return driver.find("UIHall"); }, 3.0));
//   EXPECT_GT(driver.renderFrame().countDistinctColours(), 10u);
class TestDriver : public bots::BotHands {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Puts the clock in manual mode (at a fixed date) unless a test already
    // did, so every frame moves it by exactly its delta.
    TestDriver();
    ~TestDriver() override;
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // ---- time ----
    void stepFrames(int frames);
    // Whole frames until at least `seconds` have passed.
    void stepSeconds(double seconds);
    // Steps until `done()` holds (checked before each frame) or `maxSeconds`
    // have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, double maxSeconds);

    // ---- the finger ----
    // Each returns false (and sends nothing) where the host would send
    // nothing: a press in a letterbox bar, a move or lift with no finger down,
    // a press while the finger is already down.
    bool touchDown(const engine::Vec2& designPoint) override;
    bool touchMove(const engine::Vec2& designPoint) override;
    bool touchUp(const engine::Vec2& designPoint) override;
    // The system takes the finger away (phase "cancelled").
    bool touchCancel();
    bool isTouchDown() const override { return _touchDown; }

    // Down and up at the point with one frame between.
    bool tap(const engine::Vec2& designPoint);
    // Taps the world centre of the bounding box of the first node so named
    // that is shown on screen (hidden templates are passed over); false when
    // there is none.
    bool tap(const std::string& nodeName);
    // Down on the named (shown) node's centre, `frames` moves (one frame each) along
    // the straight line to the target, up there. False when a node is missing
    // or the press goes nowhere.
    bool drag(const std::string& fromNode, const engine::Vec2& toPoint, int frames);
    bool drag(const std::string& fromNode, const std::string& toNode, int frames);

    // ---- keys and sensors ----
    // The back key (code 6) pressed and released, as the host sends it.
    void pressBack();
    // One accelerometer reading in g, time-stamped by the clock.
    void tilt(double x, double y, double z = -1.0) override;

    // ---- reading the scene ----
    // In drawing order, from the running scene (or `root`); the first node
    // with that name, shown or not, or null.
    engine::Node* find(const std::string& name) const;
    static engine::Node* find(engine::Node* root, const std::string& name);
    template <typename T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    // The first node with that name shown on screen (it and its ancestors
    // visible), or null: what `tap` aims at.
    engine::Node* findShown(const std::string& name) const;
    // The world centre of the node's bounding box.
    static engine::Vec2 worldCentre(const engine::Node* node);

    // ---- pictures ----
    // Draws the running scene as it stands (no time passes) headless at the
    // director's frame size, letterbox bars included.
    FrameImage renderFrame();
    // Makes that headless target the director's renderer, so every stepped
    // frame is drawn and screen captures work; undone by the destructor.
    void renderEveryFrame();

private:
    engine::HeadlessRenderer* target();

    bool _touchDown = false;
    bool _ownsClock = false;
    bool _installedRenderer = false;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

}  // namespace testing_support
