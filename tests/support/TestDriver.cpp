/*
 * Turns a test's touches, keys, tilts and time steps into the calls a host would make on the
 * engine. The stepping methods all end in Director::drawFrame with one fixed delta, and taps and
 * drags are built from the single touch calls with frames between them. Design points pass through
 * the viewport and back before they are dispatched, so scaling and letterbox bars count. A finger
 * flag lets moves, lifts and cancels through only after a press. One headless renderer, made on
 * demand, serves both single pictures and per-frame drawing.
 */
#include "TestDriver.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneQuery.h"

namespace testing_support {
namespace {

// The one finger, as the host numbers the mouse.
constexpr int kFingerId = 0;
// 14 November 2023, 22:13:20 UTC: any fixed date keeps runs repeatable.
constexpr double kManualEpoch = 1'700'000'000.0;

engine::Director* director() {
    return engine::Director::getInstance();
}
engine::EventDispatcher* dispatcher() {
    return director()->getEventDispatcher();
}

// The frame pixel the host would report for a design point, and the design
// point it would then compute from it; false when the pixel lies in a bar.
bool throughTheHost(const engine::Vec2& designPoint, engine::Vec2* seen) {
    // Design y grows upward and frame y downward, so the height is flipped before scaling. With a
    // 640 x 960 design at scale 1 and a viewport starting at y 88, design (10, 950) becomes pixel
    // (10, 98).
    const engine::Director* d = director();
    const engine::Rect& viewport = d->getViewport();
    const float scale = d->getViewportScale();
    const engine::Vec2 pixel{
        viewport.getMinX() + designPoint.x * scale,
        viewport.getMinY() + (d->getDesignResolutionSize().height - designPoint.y) * scale};
    return d->convertFramePointToDesign(pixel, seen);
}

}  // namespace

TestDriver::TestDriver() {
    // Only a driver that switched the clock to manual switches it back, so a clock the test had
    // already set keeps its date.
    if (!engine::Clock::isManual()) {
        engine::Clock::setManual(kManualEpoch);
        _ownsClock = true;
    }
}

TestDriver::~TestDriver() {
    // The director holds a plain pointer to a renderer this object is about to free, so it is
    // cleared first; a renderer installed by someone else since then stays.
    if (_installedRenderer && director()->getRenderer() == _renderer.get())
        director()->setRenderer(nullptr);
    if (_ownsClock) engine::Clock::setSystem();
}

// ---- time ----

void TestDriver::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        director()->drawFrame(kFrame);
}

void TestDriver::stepSeconds(double seconds) {
    // Rounds up to whole frames: 1.0 s gives 60 and 0.02 s gives 2. The small subtraction keeps a
    // quotient a hair above a whole number from costing an extra frame.
    stepFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

bool TestDriver::stepUntil(const std::function<bool()>& done, double maxSeconds) {
    const int maxFrames = static_cast<int>(std::ceil(maxSeconds / kFrame - 1e-6));
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        stepFrames(1);
    }
    // Checked once more because the last frame may have made it true; with a limit of zero this is
    // the only check.
    return done();
}

// ---- the finger ----

bool TestDriver::touchDown(const engine::Vec2& designPoint) {
    engine::Vec2 seen;
    if (_touchDown || !throughTheHost(designPoint, &seen)) return false;
    _touchDown = true;
    dispatcher()->dispatchTouchBegan(kFingerId, seen);
    return true;
}

bool TestDriver::touchMove(const engine::Vec2& designPoint) {
    if (!_touchDown) return false;
    engine::Vec2 seen;
    throughTheHost(designPoint, &seen);  // a finger may slide into a bar
    dispatcher()->dispatchTouchMoved(kFingerId, seen);
    return true;
}

bool TestDriver::touchUp(const engine::Vec2& designPoint) {
    if (!_touchDown) return false;
    engine::Vec2 seen;
    throughTheHost(designPoint, &seen);
    // Cleared before the dispatch, so a listener may start a new press from within it.
    _touchDown = false;
    dispatcher()->dispatchTouchEnded(kFingerId, seen);
    return true;
}

bool TestDriver::touchCancel() {
    if (!_touchDown) return false;
    _touchDown = false;
    dispatcher()->dispatchTouchCancelled(kFingerId, {});
    return true;
}

bool TestDriver::tap(const engine::Vec2& designPoint) {
    if (!touchDown(designPoint)) return false;
    stepFrames(1);
    return touchUp(designPoint);
}

bool TestDriver::tap(const std::string& nodeName) {
    const engine::Node* node = findShown(nodeName);
    if (!node) {
        engine::log("TestDriver: no node named %s shown to tap", nodeName.c_str());
        return false;
    }
    return tap(worldCentre(node));
}

bool TestDriver::drag(const std::string& fromNode, const engine::Vec2& toPoint, int frames) {
    const engine::Node* node = findShown(fromNode);
    if (!node) {
        engine::log("TestDriver: no node named %s shown to drag", fromNode.c_str());
        return false;
    }
    // Taken before any frame runs, because the node may move or be gone by the time the moves are
    // sent.
    const engine::Vec2 start = worldCentre(node);
    if (!touchDown(start)) return false;
    stepFrames(1);
    // At least one move, which also keeps the division below from being by zero. From x 100 to 200
    // in 4 moves the finger passes 125, 150, 175 and 200.
    const int moves = frames < 1 ? 1 : frames;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove({start.x + (toPoint.x - start.x) * t, start.y + (toPoint.y - start.y) * t});
        stepFrames(1);
    }
    return touchUp(toPoint);
}

bool TestDriver::drag(const std::string& fromNode, const std::string& toNode, int frames) {
    const engine::Node* target = findShown(toNode);
    if (!target) {
        engine::log("TestDriver: no node named %s shown to drag to", toNode.c_str());
        return false;
    }
    // The target's centre is fixed before the press, so the drag doesn't follow a target that
    // moves meanwhile.
    return drag(fromNode, worldCentre(target), frames);
}

// ---- keys and sensors ----

void TestDriver::pressBack() {
    dispatcher()->dispatchKeyPressed(engine::kKeyBack);
    dispatcher()->dispatchKeyReleased(engine::kKeyBack);
}

void TestDriver::tilt(double x, double y, double z) {
    dispatcher()->dispatchAcceleration(x, y, z, engine::Clock::now());
}

// ---- reading the scene ----

engine::Node* TestDriver::find(const std::string& name) const {
    return engine::SceneQuery::find(engine::SceneQuery::runningScene(), name);
}

engine::Node* TestDriver::find(engine::Node* root, const std::string& name) {
    return engine::SceneQuery::find(root, name);
}

engine::Node* TestDriver::findShown(const std::string& name) const {
    return engine::SceneQuery::findShown(engine::SceneQuery::runningScene(), name);
}

engine::Vec2 TestDriver::worldCentre(const engine::Node* node) {
    return engine::SceneQuery::worldCentre(node);
}

// ---- pictures ----

engine::HeadlessRenderer* TestDriver::target() {
    const engine::Size frame = director()->getFrameSize();
    const int w = static_cast<int>(std::lround(frame.width));
    const int h = static_cast<int>(std::lround(frame.height));
    if (!_renderer || _renderer->getSurface()->w != w || _renderer->getSurface()->h != h) {
        // The director must let go of the old renderer before the assignment frees it, and gets
        // the new one only if it was using ours.
        const bool wasInstalled =
            _installedRenderer && director()->getRenderer() == _renderer.get();
        if (wasInstalled) director()->setRenderer(nullptr);
        _renderer = engine::HeadlessRenderer::create(w, h);
        if (wasInstalled) director()->setRenderer(_renderer.get());
    }
    return _renderer.get();
}

FrameImage TestDriver::renderFrame() {
    engine::HeadlessRenderer* renderer = target();
    engine::Director* d = director();
    if (!renderer) return FrameImage::fromSurface(nullptr, {}, 1.0f, 0.0f);
    renderer->beginFrame();
    // Visiting the scene directly, not through drawFrame, leaves the clock alone; with no running
    // scene the frame is just begun and ended.
    if (engine::Scene* scene = d->getRunningScene())
        scene->visit(renderer, engine::AffineTransform::identity());
    renderer->endFrame();
    return FrameImage::fromSurface(renderer->getSurface(), d->getViewport(), d->getViewportScale(),
                                   d->getDesignResolutionSize().height);
}

void TestDriver::renderEveryFrame() {
    director()->setRenderer(target());
    _installedRenderer = true;
}

}  // namespace testing_support
