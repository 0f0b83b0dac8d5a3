#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Owns the running scene and the per-frame services, and turns device pixels
// into design units. The design area is shown whole ("show-all"): scaled
// uniformly into the frame and centred, with bars on the spare sides; the
// visible size and the window size both equal the design size, origin (0, 0).
//
// One frame (`drawFrame`), after the host has dispatched the frame's input:
// posted main-thread functions → scheduler (per-frame updates, then timers) →
// actions → render → drain the auto-release pool. While paused only the
// posted functions, rendering and the pool run; the host decides whether a
// paused frame is drawn at all (`runFrameWithoutDrawing`).
class Director {
public:
    // Longest delta a frame may advance the game by; a stall (debugger, resume
    // from the background) is cut to this so one frame cannot end a countdown
    // or tunnel a ball through a wall.
    static constexpr float kMaxDeltaTime = 0.1f;

    static Director* getInstance();

    // Device frame in pixels (the window's drawable size, or a fixed size when
    // headless).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return _designSize; }
    // Pixels per design unit, and the letter-boxed viewport in frame pixels
    // (origin top-left, as the window reports).
    float getViewportScale() const { return _viewportScale; }
    const Rect& getViewport() const { return _viewport; }
    // A frame pixel (origin top-left, y down) in design units (origin
    // bottom-left, y up); false when it lies in a letterbox bar.
    bool convertFramePointToDesign(const Vec2& pixel, Vec2* design) const;

    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    // The delta of the frame being run, after clamping.
    float getDeltaTime() const { return _deltaTime; }
    unsigned long long getTotalFrames() const { return _totalFrames; }

    // Freezes actions, updates and timers (and frame animation); posted
    // functions go on. The application stops drawing while paused in the
    // background, and in the foreground draws a paused game only when
    // something needs a new picture.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Asks the host loop to stop; the scene is torn down by `purge`.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    // Runs one frame advancing the game by `dt` seconds (clamped). With a
    // manual clock, the clock moves by the same amount first.
    void drawFrame(float dt);
    // The same frame without the render step: nobody would see it (the app is
    // in the background) or nothing on screen changed.
    void runFrameWithoutDrawing(float dt);

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // Tears down the running scene (exit, clean-up, release) and every pending
    // action, timer, listener and auto-release; the director can then run a
    // new scene. Used at exit and between tests.
    void purge();

private:
    Director();
    ~Director();
    void updateViewport();
    void runFrame(float dt, bool draw);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Renderer* _renderer = nullptr;
    Scene* _runningScene = nullptr;  // retained

    Size _frameSize{640.0f, 960.0f};
    Size _designSize{640.0f, 960.0f};
    float _viewportScale = 1.0f;
    Rect _viewport{0.0f, 0.0f, 640.0f, 960.0f};

    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    float _deltaTime = 0.0f;
    unsigned long long _totalFrames = 0;
    bool _paused = false;
    bool _endRequested = false;
};

}  // namespace engine
