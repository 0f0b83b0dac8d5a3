#include "engine/app/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/app/AppDelegate.h"
#include "engine/app/FrameOverlay.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// Pauses the director when sent to the background unless a video "plays",
// as the game does.
class PausingGame : public engine::AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        if (!videoPlaying) engine::Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->resume(); }
    bool videoPlaying = false;
};

// Notes which loop rounds were drawn: the overlay is drawn at the end of each.
class CountingOverlay : public engine::FrameOverlay {
public:
    void draw(engine::Renderer*) override {
        drawn.insert(engine::Director::getInstance()->getTotalFrames());
    }
    bool needsFrames() const override { return showing; }
    bool pressBegan(const engine::Vec2&) override { return false; }
    void pressEnded(const engine::Vec2&) override {}
    bool backPressed() override { return false; }
    std::set<unsigned long long> drawn;
    bool showing = false;
};

// One run of the application loop, headless, with a script that acts at the
// start of chosen rounds (round 1 first). Whether a round is drawn is decided
// before its script runs, so what a script does shows from the next round on.
class ApplicationTest : public ::testing::Test {
protected:
    using Script = std::map<long, std::function<void()>>;

    // The rounds drawn, as 'x' (drawn) and '.' (not drawn).
    std::string run(long rounds, Script script) {
        engine::Application app(game);
        app.setOverlay(&overlay);
        engine::Application::Options options;
        options.headless = true;
        options.frames = rounds;
        options.frameSize = {64.0f, 96.0f};
        if (!app.start(options)) return "no start";
        application = &app;
        engine::Director* director = engine::Director::getInstance();
        const unsigned long long first = director->getTotalFrames() + 1;
        // Reposts itself: posted functions run at the start of every frame.
        // The copy still queued when the run ends finds `live` false.
        auto live = std::make_shared<bool>(true);
        std::function<void()> step = [&, live] {
            if (!*live) return;
            const long round = static_cast<long>(director->getTotalFrames() - first) + 1;
            if (auto it = script.find(round); it != script.end()) it->second();
            director->getScheduler()->performFunctionInMainThread(step);
        };
        director->getScheduler()->performFunctionInMainThread(step);
        EXPECT_EQ(app.run(), rounds);
        *live = false;
        std::string drawn;
        for (long round = 0; round < rounds; ++round)
            drawn +=
                overlay.drawn.count(first + static_cast<unsigned long long>(round)) ? 'x' : '.';
        app.shutdown();
        application = nullptr;
        return drawn;
    }

    static std::function<void()> windowEvent(SDL_WindowEventID id) {
        return [id] {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = static_cast<Uint8>(id);
            SDL_PushEvent(&event);
        };
    }

    PausingGame game;
    CountingOverlay overlay;
    engine::Application* application = nullptr;  // during `run`
};

TEST_F(ApplicationTest, APausedGameIsNotDrawnInTheBackground) {
    EXPECT_EQ(run(10,
                  {
                      {3, windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                      // Nobody sees the overlay either.
                      {5, [this] { overlay.showing = true; }},
                      {7, windowEvent(SDL_WINDOWEVENT_RESTORED)},
                  }),
              "xxx....xxx");
}

TEST_F(ApplicationTest, AGameThatStaysRunningInTheBackgroundIsStillDrawn) {
    game.videoPlaying = true;
    EXPECT_EQ(run(6, {{2, windowEvent(SDL_WINDOWEVENT_HIDDEN)}}), "xxxxxx");
}

TEST_F(ApplicationTest, APausedGameInTheForegroundIsDrawnWhenSomethingNeedsIt) {
    bool written = false;
    EXPECT_EQ(run(12,
                  {
                      {1, [] { engine::Director::getInstance()->pause(); }},
                      // A video stand-in over the paused game keeps playing.
                      {3, [this] { overlay.showing = true; }},
                      {5, [this] { overlay.showing = false; }},
                      // Input or a window to repaint may change what is shown.
                      {7, windowEvent(SDL_WINDOWEVENT_EXPOSED)},
                      // A capture needs a frame.
                      {9,
                       [&] {
                           application->requestScreenshot(
                               testing::TempDir() + "paused.png",
                               [&](bool ok, const std::string&) { written = ok; });
                       }},
                  }),
              "x..xx..x.x..");
    EXPECT_TRUE(written);
}

}  // namespace
