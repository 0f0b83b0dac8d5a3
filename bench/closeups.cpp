// The organ close-ups on the compiled pack, drawn headless at 720 x 1280: the
// frame cost with the lung close-up open over the sleeping patient (both
// trees drawn, the flames, the sleep letters, a drag in progress) against a
// bare screen of one full-screen sprite, and the time to build the heaviest
// close-ups (it runs in the middle of play, on the scalpel's last frame).
// Prints the textures held before the foot close-up opens and after it
// closes as `textures_before_foot N` / `textures_after_foot N`, and ends
// with `ratio closeup_vs_bare VALUE`.

#include <benchmark/benchmark.h>

#include <cstdio>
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
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/Widget.h"
#include "operation/DRGameSub.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFinger = 1;

// The director at the phone size with the game's content and catalogue.
class Stage {
public:
    explicit Stage(int stageIndex) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(DOCTOR_CONTENT_DIR);
        for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
            files.addSearchPath(path);
        director->setFrameSize({720.0f, 1280.0f});
        director->setDesignResolutionSize({640.0f, 1138.0f});
        director->setRenderer(renderer.get());
        QFCatalogue::getRoleItemInfoDatas();
        QFCatalogue::getPropBaseData();
        QFGameShared::getInstance()->setRoleResPath(2);
        QFGameShared::getInstance()->setCurStageIndex(stageIndex);
    }
    ~Stage() {
        director->purge();
        director->setRenderer(nullptr);
        engine::AutoreleasePool::getInstance().clear();
    }

    UIGame* open() {
        SceneManager* root = SceneManager::getInstance();
        director->runWithScene(root->scene());
        root->execute(ExecuteGame, nullptr);
        director->drawFrame(kFrame);
        return dynamic_cast<UIGame*>(root->getCurrentScreen());
    }

    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::HeadlessRenderer> renderer =
        engine::HeadlessRenderer::create(720, 1280);
};

DRGameSub* openCloseUp(UIGame* game, int stageIndex) {
    DRGameSub* organ = DRGameSub::create();
    game->addChild(organ, UIGame::kOrganZOrder);
    organ->initGameSub(stageIndex);
    return organ;
}

void BM_LungCloseUpMidDrag(benchmark::State& state) {
    Stage stage(5);
    UIGame* game = stage.open();
    game->createRoleSleepAnimate();
    stage.director->drawFrame(0.5f);  // the sleep letters are up
    DRGameSub* lung = openCloseUp(game, 5);
    stage.director->drawFrame(kFrame);
    auto* pliers = dynamic_cast<engine::Widget*>(engine::SceneQuery::find(lung, "dj_qianzi"));
    const engine::Vec2 start = pliers->getWorldPosition();
    engine::EventDispatcher* touches = stage.director->getEventDispatcher();
    touches->dispatchTouchBegan(kFinger, start);
    stage.director->drawFrame(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // Wandering above the bar, never onto a target.
        const float sway = static_cast<float>(frame++ % 20);
        touches->dispatchTouchMoved(kFinger, start + engine::Vec2{20.0f + sway, 60.0f});
        stage.director->drawFrame(kFrame);
    }
}

void BM_BareScreen(benchmark::State& state) {
    Stage stage(5);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* room = engine::Sprite::create("ImgRes/BgTexture/op_room.png");
    room->setAnchorPoint({0.0f, 0.0f});
    scene->addChild(room);
    stage.director->runWithScene(scene);
    for (auto _ : state)
        stage.director->drawFrame(kFrame);
}

// Building a close-up: the layouts, the bar, the symptom groups, the plate.
void BM_InitGameSub(benchmark::State& state) {
    const int stageIndex = static_cast<int>(state.range(0));
    Stage stage(stageIndex == 7 ? 6 : stageIndex);  // the main screen under it
    UIGame* game = stage.open();
    for (auto _ : state) {
        DRGameSub* organ = openCloseUp(game, stageIndex);
        state.PauseTiming();
        organ->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

void printFootTextures() {
    Stage stage(6);
    UIGame* game = stage.open();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeUnusedTextures();
    std::printf("textures_before_foot %zu\n", cache.getTextureCount());
    DRGameSub* foot = openCloseUp(game, 7);
    stage.director->drawFrame(kFrame);
    std::printf("textures_with_foot %zu\n", cache.getTextureCount());
    foot->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::getInstance().clear();
    stage.director->drawFrame(kFrame);
    std::printf("textures_after_foot %zu\n", cache.getTextureCount());
}

void timed(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Unit(benchmark::kMillisecond));
}
BENCHMARK(BM_LungCloseUpMidDrag)->Apply(timed);
BENCHMARK(BM_BareScreen)->Apply(timed);
BENCHMARK(BM_InitGameSub)->Arg(3)->Arg(5)->Arg(7)->Apply(timed);

}  // namespace

int main(int argc, char** argv) {
    printFootTextures();
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("closeup_vs_bare", "BM_LungCloseUpMidDrag", "BM_BareScreen");
        },
        bench_support::Repetitions::Interleaved);
}
