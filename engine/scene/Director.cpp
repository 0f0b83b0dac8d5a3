/*
 * Drives the game frame by frame and holds the scene on show. Both frame entry points meet in
 * runFrame, which clamps the delta, advances the services in a fixed order, visits the scene tree
 * if asked and drains the auto-release pool. Size changes become one uniform scale and a centred
 * viewport, which the point conversion inverts. An old scene ends in the order exit, clean-up,
 * release.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Lives for the whole process: nodes reach it from their destructors.
    return Singleton<Director>::get([] { return new Director(); });
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    updateViewport();
}

Director::~Director() = default;

void Director::setFrameSize(const Size& pixels) {
    _frameSize = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(const Size& design) {
    _designSize = design;
    updateViewport();
}

void Director::updateViewport() {
    // A zero side would mean a division by zero below, so the previous viewport is kept.
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) return;
    // A 750 x 1334 frame with a 640 x 960 design gives min(1.171875, 1.39), so the viewport is 750
    // x 1125 at (0, 104.5).
    _viewportScale =
        std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    const float w = _designSize.width * _viewportScale;
    const float h = _designSize.height * _viewportScale;
    _viewport = Rect{(_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h};
}

bool Director::convertFramePointToDesign(const Vec2& pixel, Vec2* design) const {
    if (_viewportScale <= 0.0f) return false;
    const float x = (pixel.x - _viewport.origin.x) / _viewportScale;
    const float yDown = (pixel.y - _viewport.origin.y) / _viewportScale;
    // With the frame above, pixel (375, 667) gives x = 320 and yDown = 480. The result is written
    // for points in a bar as well.
    if (design) *design = Vec2{x, _designSize.height - yDown};
    return x >= 0.0f && x <= _designSize.width && yDown >= 0.0f && yDown <= _designSize.height;
}

void Director::runWithScene(Scene* scene) {
    if (!scene || scene == _runningScene) return;
    // Retained before the old scene goes, in case the old scene holds the last other reference to
    // the new one.
    scene->retain();
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = scene;
    _runningScene->onEnter();
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::drawFrame(float dt) {
    runFrame(dt, true);
}

void Director::runFrameWithoutDrawing(float dt) {
    runFrame(dt, false);
}

void Director::runFrame(float dt, bool draw) {
    _deltaTime = std::clamp(dt, 0.0f, kMaxDeltaTime);
    if (Clock::isManual()) Clock::advance(_deltaTime);
    ++_totalFrames;

    _scheduler->runPostedFunctions();
    if (!_paused) {
        _scheduler->update(_deltaTime);
        _actionManager->update(_deltaTime);
    }
    if (draw && _runningScene) {
        if (_renderer) _renderer->beginFrame();
        _runningScene->visit(_renderer, AffineTransform::identity());
        if (_renderer) _renderer->endFrame();
    }
    // Drained last, so auto-released objects last through the whole frame.
    AutoreleasePool::getInstance().clear();
}

void Director::purge() {
    if (_runningScene) {
        Scene* scene = _runningScene;
        // Cleared first, so the scene's exit and clean-up code already sees no running scene.
        _runningScene = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance().clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->runPostedFunctions();
    _eventDispatcher->removeAllEventListeners();
    // Drained again because the posted functions just run may have auto-released more objects.
    AutoreleasePool::getInstance().clear();
    _paused = false;
    _endRequested = false;
}

}  // namespace engine
