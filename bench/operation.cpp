// The operation screen on the compiled pack, the monster's stage 2, drawn
// headless at 720 x 1280: the frame cost mid-drag (the held copy with its
// timeline, the frightened face, the help card and the hint arrows) against a
// bare screen of one full-screen sprite, the time to build the screen, and
// the pick-up of the arm X-ray (the copy, its animation tree and its 90 s
// timeline loaded). Ends with `ratio operation_vs_bare VALUE`.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/SceneManager.h"
#include "bench/support/RatioReporter.h"
#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "framework/BaseLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The same id goes with the touch's begin, moves and cancel, which ties them to one finger.
constexpr int kFinger = 1;

// The director at the phone size with the game's content and catalogue.
class Stage {
public:
    // The content root and search paths go in before the catalogue reads, and role and stage are
    // chosen here because the benchmarks open the screen only after the stage is built.
    Stage() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(DOCTOR_CONTENT_DIR);
        for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
            files.addSearchPath(path);
        director->setFrameSize({720.0f, 1280.0f});
        director->setDesignResolutionSize({640.0f, 1138.0f});
        director->setRenderer(renderer.get());
        QFCatalogue::getRoleItemInfoDatas();
        QFCatalogue::getPropBaseData();
        QFGameShared::getInstance()->setRoleResPath(3);  // the monster
        QFGameShared::getInstance()->setCurStageIndex(2);
    }
    // The director is a singleton that outlives this object, and it was given only a raw pointer.
    // The body detaches the renderer before the unique_ptr frees it, since members are destroyed
    // after the destructor body has run.
    ~Stage() {
        director->purge();
        director->setRenderer(nullptr);
        engine::AutoreleasePool::getInstance().clear();
    }

    engine::Director* director = engine::Director::getInstance();
    // The initialiser runs before the constructor body, so the renderer already exists when the
    // body passes it to the director.
    std::unique_ptr<engine::HeadlessRenderer> renderer =
        engine::HeadlessRenderer::create(720, 1280);
};

engine::EventDispatcher* touches() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// Searches the current screen's tree by name with an explicit stack instead of recursion. The last
// child pushed is popped first, so of two siblings with the same name the later one is found. The
// result is null when there is no screen, no node has the name, or the node found is not a Widget.
engine::Widget* panel(const char* name) {
    return dynamic_cast<engine::Widget*>(
        SceneManager::getInstance()->getCurrentScreen() ? [&]() -> engine::Node* {
            std::vector<engine::Node*> todo{SceneManager::getInstance()->getCurrentScreen()};
            while (!todo.empty()) {
                engine::Node* node = todo.back();
                todo.pop_back();
                if (node->getName() == name) return node;
                for (engine::Node* child : node->getChildren())
                    todo.push_back(child);
            }
            return nullptr;
        }()
                                                        : nullptr);
}

engine::Vec2 centreOf(const engine::Widget* widget) {
    return widget->getWorldPosition();
}

// Opening the screen, its first frame and the press happen before the loop, so the timing covers
// one finger move and one drawn frame per iteration.
void BM_OperationMidDrag(benchmark::State& state) {
    Stage stage;
    SceneManager* root = SceneManager::getInstance();
    stage.director->runWithScene(root->scene());
    root->execute(ExecuteGame, nullptr);
    stage.director->drawFrame(kFrame);
    const engine::Vec2 start = centreOf(panel("dj_xyy"));
    touches()->dispatchTouchBegan(kFinger, start);
    stage.director->drawFrame(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // Wandering over the empty bed side, never onto the cuff's target.
        const float sway = static_cast<float>(frame++ % 20);
        // The offset is taken from the fixed start point, so the drag never drifts however many
        // iterations run: x goes from +60 at frame 0 to +79 at frame 19, then back to +60 at frame
        // 20, while y stays at +200. The position changes every frame, so no move repeats the one
        // before.
        touches()->dispatchTouchMoved(kFinger, start + engine::Vec2{60.0f + sway, 200.0f});
        stage.director->drawFrame(kFrame);
    }
}

// Uses the same Stage as the drag benchmark, so frame size, design resolution and kind of renderer
// are equal and the two differ in what is on screen.
void BM_BareScreen(benchmark::State& state) {
    Stage stage;
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* room = engine::Sprite::create("ImgRes/BgTexture/op_room.png");
    // With the anchor in the corner, the default position at the origin lines the picture up with
    // the scene's corner instead of centring it there.
    room->setAnchorPoint({0.0f, 0.0f});
    scene->addChild(room);
    stage.director->runWithScene(scene);
    for (auto _ : state)
        stage.director->drawFrame(kFrame);
}

void BM_BuildScreen(benchmark::State& state) {
    Stage stage;
    SceneManager* root = SceneManager::getInstance();
    stage.director->runWithScene(root->scene());
    for (auto _ : state) {
        root->execute(ExecuteGame, nullptr);
        benchmark::DoNotOptimize(root->getCurrentScreen());
        // The frame drawn between two builds is kept out of the measured time.
        state.PauseTiming();
        stage.director->drawFrame(kFrame);
        state.ResumeTiming();
    }
}

// Times the touch-began dispatch alone. Each iteration runs ExecuteGame and looks the panel up
// again, so no pointer is kept from one round to the next.
void BM_PickUpArmXray(benchmark::State& state) {
    Stage stage;
    SceneManager* root = SceneManager::getInstance();
    stage.director->runWithScene(root->scene());
    for (auto _ : state) {
        state.PauseTiming();
        root->execute(ExecuteGame, nullptr);
        stage.director->drawFrame(kFrame);
        engine::Widget* xray = panel("dj_sbxg");
        xray->setTouchEnabled(true);
        state.ResumeTiming();
        touches()->dispatchTouchBegan(kFinger, centreOf(xray));
        state.PauseTiming();
        // Ends the touch off the clock, so the next iteration can begin a new one with the same
        // finger id.
        touches()->dispatchTouchCancelled(kFinger, {});
        state.ResumeTiming();
    }
}

void timed(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Unit(benchmark::kMillisecond));
}
BENCHMARK(BM_OperationMidDrag)->Apply(timed);
BENCHMARK(BM_BareScreen)->Apply(timed);
BENCHMARK(BM_BuildScreen)->Apply(timed);
BENCHMARK(BM_PickUpArmXray)->Apply(timed);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            // The names must match the registered functions exactly, so renaming a benchmark means
            // changing them here too. The build and pick-up benchmarks enter no ratio.
            r.printRatio("operation_vs_bare", "BM_OperationMidDrag", "BM_BareScreen");
        },
        bench_support::Repetitions::Interleaved);
}
