// The waiting hall on the compiled content, through the headless renderer at
// 720 × 1280: the switch hall → stage selection → hall (each `execute` with
// the frame after it), the mean cost of a hall frame with six patients seated
// and the first walking out against a frame of the splash screen, loading
// the hall's layout, and the resident memory after 200 switches against after
// 10. Ends with `ratio hall_frame_vs_splash VALUE`.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/LayerManager.h"
#include "app/QFSplashScene.h"
#include "app/SceneManager.h"
#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "data/QFCatalogue.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "framework/BaseNode.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerShow = 180;

class Stage {
public:
    Stage() {
        engine::Log::setConsole(false);
        bench_support::openCompiledPack();
        _writable = bench_support::useScratchWritable("doctor-bench-hall");
        QFCatalogue::getRoleItemInfoDatas();
        QFGameDatas::getInstance()->setIsUnLockRole(true);
        QFGameShared::getInstance()->setIsShowRoleNotice(false);
        director()->setFrameSize({720.0f, 1280.0f});
        director()->setDesignResolutionSize({640.0f, 1138.0f});
        _renderer = engine::HeadlessRenderer::create(720, 1280);
        director()->setRenderer(_renderer.get());
        director()->runWithScene(SceneManager::getInstance()->scene());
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
    static void show(ExecuteType type) {
        SceneManager::getInstance()->execute(type, nullptr);
        director()->drawFrame(kFrame);
    }
    // Plays `seconds` of the current screen without drawing.
    static void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            director()->runFrameWithoutDrawing(kFrame);
        engine::AutoreleasePool::getInstance().clear();
    }

private:
    fs::path _writable;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

void BM_HallStageSwitch(benchmark::State& state) {
    Stage stage;
    Stage::show(ExecuteHall);
    for (auto _ : state) {
        Stage::show(ExecuteSelStage);
        Stage::show(ExecuteHall);
    }
}

void BM_HallLayoutLoad(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BaseNode::create("UIFile/UIHall.csb"));
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

// Frames from 40 s (six seated) on, the hall rebuilt every three seconds of
// play; every other show starts at 58.5 s, while the first patient walks out.
void BM_HallFrame(benchmark::State& state) {
    Stage stage;
    int frame = 0, show = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerShow == 0) {
            state.PauseTiming();
            Stage::show(ExecuteHall);
            Stage::play(show++ % 2 ? 58.5 : 40.0);
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

void BM_SplashFrame(benchmark::State& state) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerShow == 0) {
            state.PauseTiming();
            Stage::show(ExecuteSplash);
            if (BaseLayer* splash = SceneManager::getInstance()->getCurrentScreen())
                splash->stopAllActions();  // no hand-over to a title screen mid-run
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// Resident memory growth between 10 and 200 switches, as a counter.
void BM_HallSwitchMemory(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            Stage::show(ExecuteHall);
            Stage::show(ExecuteSelStage);
        }
        engine::AutoreleasePool::getInstance().clear();
        const long after10 = residentKilobytes();
        for (int i = 10; i < 200; ++i) {
            Stage::show(ExecuteHall);
            Stage::show(ExecuteSelStage);
        }
        engine::AutoreleasePool::getInstance().clear();
        state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - after10);
    }
}

void frames(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Iterations(4 * kFramesPerShow)->Unit(benchmark::kMicrosecond));
}

BENCHMARK(BM_HallStageSwitch)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { bench_support::medianOfFive(b); });
BENCHMARK(BM_HallLayoutLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallFrame)->Apply(frames);
BENCHMARK(BM_SplashFrame)->Apply(frames);
BENCHMARK(BM_HallSwitchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("hall_frame_vs_splash", "BM_HallFrame", "BM_SplashFrame");
        },
        bench_support::Repetitions::Interleaved);
}
