#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Size.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class AppDelegate;
class FrameOverlay;
class OverlayRenderer;
class Renderer;
class SdlRenderer;

// Runs the game: creates the renderer (a window when a display is there and
// headless was not asked for, else the offscreen one), launches the delegate
// and runs frames until the director is ended, the window is closed or the
// run limit is reached. A window runs in real time, paced to the director's
// frame interval; headless runs are stepped at that interval as fast as they
// can go. Either way the frame logic is the same `Director::drawFrame`. A
// paused game is not drawn in the background, and in the foreground only when
// input, the overlay or a capture asks for a new picture. A frame that would
// look exactly like the one shown is neither drawn nor presented.
class Application {
public:
    struct Options {
        bool headless = false;
        // Stop after this many frames or this much game time (whichever set).
        std::optional<long> frames;
        std::optional<double> seconds;
        // A headless run with neither limit stops after this much game time
        // (0: never).
        double headlessSeconds = 0.0;
        // Headless frames are paced to the frame interval, as a window's are.
        bool realtime = false;
        // Every frame, windowed too, moves the game by exactly one interval,
        // so a run repeats exactly.
        bool fixedStep = false;
        // Every frame is drawn, also one that looks like the last.
        bool drawEveryFrame = false;
        // The device frame in pixels; the window is scaled to fit the desktop.
        Size frameSize{720.0f, 1280.0f};
        std::string title = "Doctor";
    };

    explicit Application(AppDelegate& delegate);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // What the host draws over the game and which presses it takes (not
    // owned; null for none). Set before `start`.
    void setOverlay(FrameOverlay* overlay) { _overlay = overlay; }

    // Sets up the renderer and launches the game; false (logged) on failure.
    bool start(const Options& options);
    // Runs before each frame's events are read, with the game time run so
    // far; false ends the run there. For input scripts.
    void setFrameHook(std::function<bool(double gameSeconds)> hook) {
        _frameHook = std::move(hook);
    }
    // Sees every event the run hands to the input, with the game time of the
    // frame it belongs to. For recording a run.
    void setEventObserver(
        std::function<void(const SDL_Event& event, double gameSeconds)> observer) {
        _eventObserver = std::move(observer);
    }
    // Hears, after each frame, how long its work took in real seconds (the
    // frame hook, events and drawing; not the wait for the next frame). For
    // frame-time statistics.
    void setFrameTimeObserver(std::function<void(double workSeconds)> observer) {
        _frameTimeObserver = std::move(observer);
    }
    // Runs frames until the end; returns the number of frames run.
    long run();
    // The game time the last `run` reached.
    double getGameSeconds() const { return _gameSeconds; }
    // The window, or null when headless.
    SDL_Window* getWindow() const;
    bool isHeadless() const { return _headless; }
    // What the director draws with.
    Renderer* getRenderer() const;
    // Saves the next frame as shown, letterbox bars and overlay included (PNG
    // for a ".png" name, else JPG).
    void requestScreenshot(const std::string& fullPath,
                           std::function<void(bool succeeded, const std::string& path)> callback);
    // Runs one more frame without advancing the game (e.g. to write a capture).
    void drawStillFrame();
    // Tears the scene down and closes the renderer.
    void shutdown();

private:
    bool reachedLimit(long frames, double gameSeconds) const;
    // Whether this frame is drawn, given the events that arrived for it.
    bool needsDrawing(bool inBackground, bool anyEvent) const;

    AppDelegate& _delegate;
    Options _options;
    bool _headless = true;
    bool _sdlStarted = false;
    double _gameSeconds = 0.0;
    FrameOverlay* _overlay = nullptr;
    std::function<bool(double)> _frameHook;
    std::function<void(const SDL_Event&, double)> _eventObserver;
    std::function<void(double)> _frameTimeObserver;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<OverlayRenderer> _overlayRenderer;  // draws into _renderer
};

}  // namespace engine
