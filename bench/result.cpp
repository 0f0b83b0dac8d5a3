// The end of a treatment: building the photo ending (UIResult::initLayer(2)),
// taking its photo (capture and JPEG write) on a 720 × 1280 frame, and the
// mean cost of a frame while the result plays over an empty screen against
// a frame of the splash screen, both through the headless renderer on the
// compiled content. Ends with `ratio result_frame_vs_splash VALUE`.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LayerManager.h"
#include "app/QFSplashScene.h"
#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "data/QFGameDatas.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "screens/UIResult.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// A result plays its balloons, words and sparks for about three seconds.
constexpr int kFramesPerShow = 180;

// The compiled content beside the benchmark binaries, a scratch writable
// folder, a 720 × 1280 frame on the 640 × 1138 design area and a renderer.
class Stage {
public:
    Stage() {
        engine::Log::setConsole(false);
        bench_support::openCompiledPack();
        _writable = bench_support::useScratchWritable("doctor-bench-result");
        QFGameDatas::getInstance()->setIsRateUs(true);  // the same screen every time
        director()->setFrameSize({720.0f, 1280.0f});
        director()->setDesignResolutionSize({640.0f, 1138.0f});
        _renderer = engine::HeadlessRenderer::create(720, 1280);
        director()->setRenderer(_renderer.get());
    }
    ~Stage() {
        director()->purge();
        director()->setRenderer(nullptr);
        LayerManager::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        std::error_code error;
        fs::remove_all(_writable, error);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // A fresh scene holding an empty screen layer, which is returned.
    static engine::Layer* emptyScreen() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        return screen;
    }
    static UIResult* addResult(engine::Node* parent, int kind) {
        UIResult* result = UIResult::create();
        parent->addChild(result);
        result->initLayer(kind);
        return result;
    }

private:
    fs::path _writable;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

void BM_ResultInitLayer(benchmark::State& state) {
    Stage stage;
    engine::Layer* screen = Stage::emptyScreen();
    for (auto _ : state) {
        UIResult* result = UIResult::create();
        screen->addChild(result);
        result->initLayer(2);
        state.PauseTiming();
        result->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

void BM_PhotoCapture(benchmark::State& state) {
    Stage stage;
    Stage::addResult(Stage::emptyScreen(), 2);
    for (int i = 0; i < kFramesPerShow; ++i)
        Stage::director()->drawFrame(kFrame);  // the words are gone
    const std::string path =
        engine::FileUtils::getInstance().getWritablePath() + "GamePic_bench.jpg";
    for (auto _ : state) {
        bool done = false;
        engine::captureScreen([&done](bool, const std::string&) { done = true; }, path);
        while (!done)
            Stage::director()->drawFrame(0.0f);
    }
}

// Frames of a screen that is rebuilt every three seconds of play, so every
// stretch of its animation is measured.
void measureFrames(benchmark::State& state, const std::function<void(engine::Layer*)>& build) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerShow == 0) {
            state.PauseTiming();
            build(Stage::emptyScreen());
            engine::AutoreleasePool::getInstance().clear();
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

void BM_ResultFrame(benchmark::State& state) {
    measureFrames(state, [](engine::Layer* screen) { Stage::addResult(screen, 2); });
}

void BM_SplashFrame(benchmark::State& state) {
    measureFrames(state, [](engine::Layer* screen) {
        if (QFSplashScene* splash = QFSplashScene::create(nullptr)) {
            splash->stopAllActions();  // no hand-over to a title screen mid-run
            screen->addChild(splash);
        }
    });
}

// Five repetitions of five shows each; medians keep the ratio steady.
void frames(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Iterations(5 * kFramesPerShow)->Unit(benchmark::kMicrosecond));
}

BENCHMARK(BM_ResultInitLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultFrame)->Apply(frames);
BENCHMARK(BM_SplashFrame)->Apply(frames);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("result_frame_vs_splash", "BM_ResultFrame", "BM_SplashFrame");
            r.printFigure("splash_frame", "BM_SplashFrame");
            r.printFigure("result_frame", "BM_ResultFrame");
        },
        bench_support::Repetitions::Interleaved);
}
