#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/app/AppDelegate.h"
#include "engine/app/FrameOverlay.h"
#include "engine/app/OverlayRenderer.h"
#include "engine/app/SdlInput.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Fits the device frame into 90 % of the desktop, keeping its aspect.
void windowSizeFor(const Size& frame, int* width, int* height) {
    SDL_Rect usable{0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale =
        std::min({1.0f, usable.w * 0.9f / frame.width, usable.h * 0.9f / frame.height});
    *width = std::max(1, static_cast<int>(std::lround(frame.width * scale)));
    *height = std::max(1, static_cast<int>(std::lround(frame.height * scale)));
}

bool displayAvailable() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy") return false;
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

}  // namespace

Application::Application(AppDelegate& delegate) : _delegate(delegate) {}

Application::~Application() {
    shutdown();
}

Renderer* Application::getRenderer() const {
    return _overlayRenderer.get();
}

void Application::requestScreenshot(
    const std::string& fullPath,
    std::function<void(bool succeeded, const std::string& path)> callback) {
    if (_overlayRenderer)
        _overlayRenderer->requestCaptureWithOverlay(fullPath, std::move(callback));
}

bool Application::start(const Options& options) {
    _options = options;
    _headless = options.headless || !displayAvailable();
    if (_headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("Application: SDL could not start: %s", SDL_GetError());
        return false;
    }
    _sdlStarted = true;

    if (!_headless) {
        int width = 0, height = 0;
        windowSizeFor(options.frameSize, &width, &height);
        _renderer =
            WindowRenderer::create(options.title, width, height, _delegate.contextAttributes());
        if (!_renderer) {
            log("Application: no window; running headless");
            _headless = true;
        }
    }
    if (_headless) {
        _renderer = HeadlessRenderer::create(static_cast<int>(options.frameSize.width),
                                             static_cast<int>(options.frameSize.height));
        if (!_renderer) return false;
    }

    // A frame that would look exactly like the last one is not drawn again:
    // a window's driver repaints every presented frame, and a headless run's
    // target already holds that picture (so runs give the same pictures).
    _renderer->setSkipsUnchangedFrames(!options.drawEveryFrame);
    _overlayRenderer = std::make_unique<OverlayRenderer>(_renderer.get(), _overlay);
    Director* director = Director::getInstance();
    director->setFrameSize(_renderer->getOutputSize());
    director->setRenderer(_overlayRenderer.get());
    return _delegate.applicationDidFinishLaunching();
}

SDL_Window* Application::getWindow() const {
    return _headless || !_renderer ? nullptr
                                   : static_cast<WindowRenderer*>(_renderer.get())->getWindow();
}

bool Application::reachedLimit(long frames, double gameSeconds) const {
    if (_options.frames && frames >= *_options.frames) return true;
    if (_options.seconds && gameSeconds + 1e-9 >= *_options.seconds) return true;
    // Decided here, not by the caller: only now is it known whether a window opened.
    if (!_options.frames && !_options.seconds && _headless && _options.headlessSeconds > 0.0)
        return gameSeconds + 1e-9 >= _options.headlessSeconds;
    return false;
}

bool Application::needsDrawing(bool inBackground, bool anyEvent) const {
    if (!Director::getInstance()->isPaused()) return true;
    // A paused game in the background is seen by nobody: its frame animation
    // stops. In the foreground its picture only changes through input (or a
    // window that needs repainting), the overlay or a capture.
    if (inBackground) return false;
    return anyEvent || (_overlay && _overlay->needsFrames()) || _overlayRenderer->isCaptureDue();
}

long Application::run() {
    Director* director = Director::getInstance();
    SdlInput input(&_delegate, _overlay);
    SDL_Window* window = getWindow();

    long frames = 0;
    double& gameSeconds = _gameSeconds;
    gameSeconds = 0.0;
    double last = Clock::monotonic();
    // Pacing runs on the real high-resolution counter, also when the game's
    // clock is manual (and moves only with the frames).
    const double counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto realSeconds = [counterFrequency] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / counterFrequency;
    };
    double nextFrame = realSeconds();  // when the next paced frame is due
    while (!director->isEndRequested() && !reachedLimit(frames, gameSeconds)) {
        const double workStart = realSeconds();
        if (_frameHook && !_frameHook(gameSeconds)) break;
        SDL_Event event;
        bool quit = false;
        bool anyEvent = false;
        while (SDL_PollEvent(&event)) {
            anyEvent = true;
            if (_eventObserver) _eventObserver(event, gameSeconds);
            if (!input.handle(event, window)) quit = true;
            // Shown, exposed, resized, restored: what the window showed may be gone.
            if (event.type == SDL_WINDOWEVENT) _renderer->redrawNextFrame();
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                director->setFrameSize(_renderer->getOutputSize());
        }
        if (quit) break;

        const double interval = director->getAnimationInterval();
        float dt = static_cast<float>(interval);
        const double now = Clock::monotonic();
        if (!_headless && !_options.fixedStep) dt = static_cast<float>(now - last);
        last = now;
        if (needsDrawing(input.isInBackground(), anyEvent))
            director->drawFrame(dt);
        else
            director->runFrameWithoutDrawing(dt);
        gameSeconds += director->getDeltaTime();
        ++frames;
        if (_frameTimeObserver) _frameTimeObserver(realSeconds() - workStart);

        if (!_headless || _options.realtime) {
            // Vsync paces presented frames; this keeps the rate when it does
            // not, or when an unchanged frame was not presented. Frames are
            // due at whole intervals, to the microsecond: whole milliseconds
            // would make every frame short and the rate 61 a second.
            const double realNow = realSeconds();
            // A late frame makes the next one due at once, not a hurried run
            // of frames to catch up.
            nextFrame = std::max(nextFrame + interval, realNow);
            const double wait = nextFrame - realNow;
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return frames;
}

void Application::drawStillFrame() {
    Director::getInstance()->drawFrame(0.0f);
}

void Application::shutdown() {
    Director* director = Director::getInstance();
    director->purge();
    director->setRenderer(nullptr);
    _overlayRenderer.reset();
    _renderer.reset();
    if (_sdlStarted) {
        SDL_Quit();
        _sdlStarted = false;
    }
}

}  // namespace engine
