// The mini-game overlay on the compiled content, through the headless
// renderer at 720 × 1280: a frame of the shell game in play (heads-up
// display, countdown bar, ten score pop-ups) and of each game at its
// busiest, each against an empty screen's frame (`ratio minigame_vs_empty`,
// `ratio <game>_vs_empty`); a frame of the spinning slot machine against the
// idle one (`ratio slot_spin_vs_idle`), each layout-data loader against a
// bare XML parse of the same file (`ratio mgdatas_vs_tinyxml`, the slowest
// of the three), and the build times of the selector, the slot machine, the
// game-over screen and the sticker picker (each should fit in one 60 Hz
// frame, 16.7 ms).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/LayerManager.h"
#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "minigames/mgDatas.h"
#include "minigames/miniAirJumpObj.h"
#include "minigames/miniGameAirJump.h"
#include "minigames/miniGameDart.h"
#include "minigames/miniGameFindDiff.h"
#include "minigames/miniGameFishing.h"
#include "minigames/miniGameFlyBird.h"
#include "minigames/miniGameJewels.h"
#include "minigames/miniGameKrakout.h"
#include "minigames/miniGameOverScene.h"
#include "minigames/miniGameSelSlot.h"
#include "minigames/miniGameSelector.h"
#include "minigames/miniGameShared.h"
#include "tests/minigames/miniGameShell.h"
#include "minigames/miniJewelShape.h"
#include "minigames/miniTimerBar.h"
#include "screens/UISign.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class Stage {
public:
    Stage() {
        engine::Log::setConsole(false);
        bench_support::openCompiledPack();
        _writable = bench_support::useScratchWritable("doctor-bench-minigames");
        director()->setFrameSize({720.0f, 1280.0f});
        director()->setDesignResolutionSize({640.0f, 1138.0f});
        _renderer = engine::HeadlessRenderer::create(720, 1280);
        director()->setRenderer(_renderer.get());
        miniGameShared::getInstance()->setIsSound(false);
    }
    ~Stage() {
        director()->purge();
        director()->setRenderer(nullptr);
        LayerManager::destroyInstance();
        miniGameShared::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        std::error_code error;
        fs::remove_all(_writable, error);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::Layer* emptyScreen() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        return screen;
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            director()->drawFrame(kFrame);
    }

private:
    fs::path _writable;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    for (auto _ : state)
        Stage::director()->drawFrame(kFrame);
}

void BM_MiniGameFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->setGameMaker([](int id) { return miniGameShell::create(id); });
    shared->openMiniGame(0);
    Stage::frames(180);  // in play
    auto* game =
        dynamic_cast<miniGameShell*>(shared->getGlobalLayer()->getChildByName("miniGameShell"));
    int frame = 0;
    for (auto _ : state) {
        // Ten pop-ups alive all the time (each lives 0.8 s); the clock never runs out.
        if (frame++ % 48 == 0) {
            for (int i = 0; i < 10; ++i)
                game->playGameNumEff(game, 3, {80.0f + 50.0f * i, 500.0f}, 390, i % 2);
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// The brick breaker at its busiest: a full wall, three balls and gifts in
// the air; lost balls and cleared walls are replaced, the clock never runs out.
void BM_KrakoutFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameKrakout::kGameId);
    Stage::frames(200);  // in play, the wall grown in
    auto* game =
        dynamic_cast<miniGameKrakout*>(shared->getGlobalLayer()->getChildByName("miniGameKrakout"));
    game->kickOutBall({320.0f, 600.0f});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            if (game->getBalls().size() < 3)
                game->addMultiBall(3 - static_cast<int>(game->getBalls().size()));
            if (game->getGifts().size() < 3) game->addPropGift(1, {320.0f, 700.0f});
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// Darts at its busiest: a dart always either aimed (the wheel up and
// steering, the meter swinging) or in flight, and the thrown ones standing in
// the board for their 7 s; the clock never runs out.
void BM_DartFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameDart::kGameId);
    Stage::frames(180);  // in play
    auto* game =
        dynamic_cast<miniGameDart*>(shared->getGlobalLayer()->getChildByName("miniGameDart"));
    int aimed = 0;
    for (auto _ : state) {
        if (game->getDartState() == miniGameDart::Ready) {
            game->showCtlWheel({320.0f, 150.0f});
            game->startAimmingTarget();
            game->onControlWheel({380.0f, 190.0f});
            aimed = 0;
        } else if (game->getDartState() == miniGameDart::Aiming && ++aimed == 20) {
            game->hideCtlWheel();
            game->shootOutDart();
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// Find the difference at its busiest: the 8 × 8 grid of the top level,
// answered about once a second, so marks grow, pop-ups rise and the whole
// grid shrinks out and grows in again; the clock never runs out.
void BM_FindDiffFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameFindDiff::kGameId);
    Stage::frames(180);  // in play
    auto* game = dynamic_cast<miniGameFindDiff*>(
        shared->getGlobalLayer()->getChildByName("miniGameFindDiff"));
    auto answer = [game] {
        for (const auto& picture : game->getGridIcons())
            if (picture->getTag() == miniGameFindDiff::kTagOdd)
                return game->clickTagIcon(picture.get());
    };
    while (game->getCurLevel() < miniGameFindDiff::kMaxLevel) {
        answer();
        Stage::frames(60);
        game->getTimerBar()->setCurTime(60.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 66 == 0) {
            answer();
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// The fishing game at its busiest: every kind of fish in the sea, a hooked
// fish reeled in, the bubbles rising; the clock never runs out.
void BM_FishingFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameFishing::kGameId);
    auto* game =
        dynamic_cast<miniGameFishing*>(shared->getGlobalLayer()->getChildByName("miniGameFishing"));
    for (miniObjFishingInfo* kind : game->getFishInfos())
        kind->showTime = 0.0f;  // every kind from the start
    Stage::frames(240);         // in play, the bubbles risen
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            if (game->getHookState() == miniGameFishing::Swinging) game->hookFlyOut();
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// The jewel matching at its busiest: whenever the board rests, all 64 jewels
// go at once (two of them stripes, with their blasts) and 64 new ones drop
// in, so every frame has a cascade running; the clock never runs out.
// Without `draw` the frame is the game's update and the scene's visit only.
void jewelsCascade(benchmark::State& state, bool draw) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameJewels::kGameId);
    Stage::frames(240);  // in play, the first board landed
    auto* game =
        dynamic_cast<miniGameJewels*>(shared->getGlobalLayer()->getChildByName("miniGameJewels"));
    if (!draw) Stage::director()->setRenderer(nullptr);
    for (auto _ : state) {
        if (game->isTouchEnable()) {
            for (int row = 0; row < miniGameJewels::kSize; ++row)
                for (int col = 0; col < miniGameJewels::kSize; ++col)
                    if (miniJewelShape* jewel = game->jewelAt(row, col))
                        jewel->setIsNeedRemove(true);
            if (miniJewelShape* jewel = game->jewelAt(3, 3))
                jewel->setDisplayMode(miniJewelShape::Horizontal);
            if (miniJewelShape* jewel = game->jewelAt(5, 5))
                jewel->setDisplayMode(miniJewelShape::Vertical);
            game->removeSprite();
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

void BM_JewelsFrame(benchmark::State& state) {
    jewelsCascade(state, true);
}

void BM_JewelsUpdateVisit(benchmark::State& state) {
    jewelsCascade(state, false);
}

// The air jump at its busiest: the hero boosting up through the groups, the
// view and the sky scrolling every frame, things eaten and new groups laid;
// the clock never runs out.
void BM_AirJumpFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameAirJump::kGameId);
    Stage::frames(180);  // in play
    auto* game =
        dynamic_cast<miniGameAirJump*>(shared->getGlobalLayer()->getChildByName("miniGameAirJump"));
    game->startClimb();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            // A rocket star eaten where the hero is: two more seconds of boost.
            miniAirJumpObj* star = miniAirJumpObj::create(2, game->getHero()->getPosition());
            star->setDelegate(game);
            game->getWorldLayer()->addChild(star);
            star->onEatObj();
            game->getTimerBar()->setCurTime(60.0f);
        }
        Stage::director()->drawFrame(kFrame);
    }
}

// The flying bird at its busiest: full speed, flapping to hold its height,
// coins and bombs on screen and being eaten, ground and sky wrapping; the
// clock never runs out.
void BM_FlyBirdFrame(benchmark::State& state) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    shared->openMiniGame(miniGameFlyBird::kGameId);
    Stage::frames(170);  // in play
    auto* game =
        dynamic_cast<miniGameFlyBird*>(shared->getGlobalLayer()->getChildByName("miniGameFlyBird"));
    // Twelve seconds in: bombs among the coins (the number on screen hardly
    // grows with the speed, as they come by distance).
    for (int i = 0; i < 720 && game->getGameState() == MINI_GAME_PLAYING; ++i) {
        if (game->getHero()->getPositionY() < 500.0f) game->birdJump();
        game->getTimerBar()->setCurTime(60.0f);
        Stage::director()->drawFrame(kFrame);
    }
    for (auto _ : state) {
        if (game->getHero()->getPositionY() < 500.0f) game->birdJump();
        game->getTimerBar()->setCurTime(60.0f);
        Stage::director()->drawFrame(kFrame);
    }
}

void slotFrames(benchmark::State& state, bool spin) {
    Stage stage;
    Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    int frame = 0;
    for (auto _ : state) {
        // A spin lasts about ten seconds: a new machine every six.
        if (frame++ % 360 == 0) {
            state.PauseTiming();
            shared->closeMiniGames();
            shared->openMiniGameSelSlot({}, nullptr);
            Stage::frames(20);
            auto* slot = dynamic_cast<miniGameSelSlot*>(
                shared->getGlobalLayer()->getChildByName("miniGameSelSlot"));
            if (spin) slot->menuOKCallback(nullptr);
            engine::AutoreleasePool::getInstance().clear();
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

void BM_SlotSpinFrame(benchmark::State& state) {
    slotFrames(state, true);
}

void BM_SlotIdleFrame(benchmark::State& state) {
    slotFrames(state, false);
}

std::string dataFile() {
    Stage stage;
    return engine::FileUtils::getInstance().getStringFromFile(kMiniGameDataFile);
}

void BM_TinyxmlParse(benchmark::State& state) {
    const std::string text = dataFile();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
}

template <typename Record, void (*Read)(const std::string&, engine::RefVector<Record>&)>
void BM_Loader(benchmark::State& state) {
    const std::string text = dataFile();
    engine::RefVector<Record> records;
    for (auto _ : state) {
        Read(text, records);
        benchmark::DoNotOptimize(records.size());
        engine::AutoreleasePool::getInstance().clear();
    }
}

template <typename Build>
void measureBuild(benchmark::State& state, Build build) {
    Stage stage;
    engine::Layer* screen = Stage::emptyScreen();
    miniGameShared* shared = miniGameShared::getInstance();
    shared->openMiniGameSelector({}, nullptr);
    for (auto _ : state) {
        engine::Node* built = build(screen);
        state.PauseTiming();
        if (built) built->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

void BM_BuildSelector(benchmark::State& state) {
    measureBuild(state, [](engine::Layer* screen) -> engine::Node* {
        miniGameSelector* selector = miniGameSelector::create();
        screen->addChild(selector);
        selector->showSelector();
        return selector;
    });
}

void BM_BuildSlot(benchmark::State& state) {
    measureBuild(state, [](engine::Layer* screen) -> engine::Node* {
        miniGameSelSlot* slot = miniGameSelSlot::create();
        screen->addChild(slot);
        slot->showSelector();
        return slot;
    });
}

void BM_BuildGameOver(benchmark::State& state) {
    measureBuild(state, [](engine::Layer* screen) -> engine::Node* {
        miniGameOverScene* over = miniGameOverScene::create();
        screen->addChild(over);
        over->showGameOverScene(1, 4000, 3900);
        return over;
    });
}

void BM_BuildSignPicker(benchmark::State& state) {
    measureBuild(state, [](engine::Layer* screen) -> engine::Node* {
        UISign* picker = UISign::create();
        screen->addChild(picker);
        return picker;
    });
}

void frames(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Iterations(1200)->Unit(benchmark::kMicrosecond));
}

BENCHMARK(BM_EmptyFrame)->Apply(frames);
BENCHMARK(BM_MiniGameFrame)->Apply(frames);
BENCHMARK(BM_KrakoutFrame)->Apply(frames);
BENCHMARK(BM_DartFrame)->Apply(frames);
BENCHMARK(BM_FindDiffFrame)->Apply(frames);
BENCHMARK(BM_FishingFrame)->Apply(frames);
BENCHMARK(BM_JewelsFrame)->Apply(frames);
BENCHMARK(BM_JewelsUpdateVisit)->Apply(frames);
BENCHMARK(BM_AirJumpFrame)->Apply(frames);
BENCHMARK(BM_FlyBirdFrame)->Apply(frames);
BENCHMARK(BM_SlotSpinFrame)->Apply(frames);
BENCHMARK(BM_SlotIdleFrame)->Apply(frames);
BENCHMARK(BM_TinyxmlParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<miniObjPosGroupInfo, readAirJumpPosDatas>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<miniObjDiffGroupInfo, readFindDiffGameDatas>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<miniObjFishingInfo, readFishingGameDatas>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSelector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSignPicker)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("minigame_vs_empty", "BM_MiniGameFrame", "BM_EmptyFrame");
            r.printRatio("krakout_vs_empty", "BM_KrakoutFrame", "BM_EmptyFrame");
            r.printRatio("dart_vs_empty", "BM_DartFrame", "BM_EmptyFrame");
            r.printRatio("finddiff_vs_empty", "BM_FindDiffFrame", "BM_EmptyFrame");
            r.printRatio("fishing_vs_empty", "BM_FishingFrame", "BM_EmptyFrame");
            r.printRatio("jewels_vs_empty", "BM_JewelsFrame", "BM_EmptyFrame");
            r.printRatio("airjump_vs_empty", "BM_AirJumpFrame", "BM_EmptyFrame");
            r.printRatio("flybird_vs_empty", "BM_FlyBirdFrame", "BM_EmptyFrame");
            r.printRatio("slot_spin_vs_idle", "BM_SlotSpinFrame", "BM_SlotIdleFrame");
            r.printRatio("mgdatas_vs_tinyxml",
                         "BM_Loader<miniObjPosGroupInfo, readAirJumpPosDatas>", "BM_TinyxmlParse");
        },
        bench_support::Repetitions::Interleaved);
}
