// The title screen and its cross-promotion on the compiled content, through
// the headless renderer at 720 × 1280, with 20 promoted apps stored and
// ready (their corner icons and quit pictures in the writable folder):
//   - the mean cost of a title frame, its intro over and its loops running,
//     against a frame of the splash screen: `ratio title_frame_vs_splash`;
//   - opening the quit dialog as the back key does, with the frame that shows
//     it, against a title frame: `ratio quit_open_vs_title_frame`;
//   - loading the 20-app index against reading its bytes, and saving it (the
//     rebuild from the list, printing and the durable write) against the
//     durable write of the same bytes: `ratio index_load_vs_read`,
//     `ratio index_save_vs_write`.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LayerManager.h"
#include "app/SceneManager.h"
#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "data/PublicData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "framework/BaseLayer.h"
#include "platform/QFQuitRecommend.h"
#include "platform/QFRecommendControl.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerShow = 180;
constexpr int kStoredApps = 20;
constexpr char kOwnId[] = "com.quillfen.doctor";

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

// The index of `kStoredApps` ready apps, each picture a copy of a shipped one.
std::string writeStoredApps(const fs::path& writable, const fs::path& content) {
    const fs::path picture = content / "ImgRes" / QFQuitRecommend::kDefaultPicture;
    std::string index = "<?xml version=\"1.0\"?>\n<ROOT>\n";
    for (int i = 0; i < kStoredApps; ++i) {
        const std::string id = "com.quillfen.app" + std::to_string(i);
        const std::string icon = "http://promo.example/pic/" + id + "-icon.png";
        const std::string rect = "http://promo.example/pic/" + id + ".png";
        const std::string iconFile = QFRecommendControl::pictureFileName(icon);
        const std::string rectFile = QFRecommendControl::pictureFileName(rect);
        for (const std::string& name : {iconFile, rectFile})
            fs::copy_file(picture, writable / name, fs::copy_options::overwrite_existing);
        index += "<recom_info><id>" + id + "</id><name>App " + std::to_string(i) +
                 "</name><tri_img_url>" + icon + "</tri_img_url><tri_img_file>" + iconFile +
                 "</tri_img_file><rect_img_url>" + rect + "</rect_img_url><rect_img_file>" +
                 rectFile + "</rect_img_file><recom_url>market://details?id=" + id +
                 "</recom_url><state>1</state></recom_info>\n";
    }
    index += "</ROOT>\n";
    return index;
}

class Stage {
public:
    Stage() {
        engine::Log::setConsole(false);
        const fs::path content = bench_support::openCompiledPack();
        _writable = fs::temp_directory_path() / "doctor-bench-title";
        fs::remove_all(_writable);
        fs::create_directories(_writable);
        files().setWritablePath(_writable.string() + "/");
        _index = writeStoredApps(_writable, content);
        files().writeStringToFile(_index, indexPath());
        PublicData::getInstance()->initData();
        QFRecommendControl::getInstance()->setServerHost("");
        QFRecommendControl::getInstance()->initRecommendInfos(kOwnId);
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
        QFRecommendControl::destroyInstance();
        PublicData::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        std::error_code error;
        fs::remove_all(_writable, error);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static std::string indexPath() {
        return files().getWritablePath() + QFRecommendControl::kIndexFile;
    }
    const std::string& index() const { return _index; }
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
    std::string _index;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

// The title entered afresh every three seconds of frames, drawn from 2 s on
// (the title and Play have swollen in; the swings and the blinking run).
void BM_TitleFrame(benchmark::State& state) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerShow == 0) {
            state.PauseTiming();
            Stage::show(ExecuteHead);
            Stage::play(2.0);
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
                splash->stopAllActions();  // no hand-over to the title mid-run
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

QFQuitRecommend* quitDialog(engine::Node* screen) {
    for (engine::Node* child : screen->getChildren())
        if (auto* dialog = dynamic_cast<QFQuitRecommend*>(child)) return dialog;
    return nullptr;
}

// The back key on the title: a random stored app's picture on the card, and
// the frame that shows it.
void BM_QuitDialogOpen(benchmark::State& state) {
    Stage stage;
    Stage::show(ExecuteHead);
    Stage::play(2.0);
    BaseLayer* title = SceneManager::getInstance()->getCurrentScreen();
    for (auto _ : state) {
        title->backKeyPressed();
        Stage::director()->drawFrame(kFrame);
        state.PauseTiming();
        QFQuitRecommend* dialog = quitDialog(title);
        if (!dialog || !dialog->hasRecommendation()) {
            state.SkipWithError("the quit dialog shows no stored app");
            break;
        }
        dialog->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

void BM_IndexLoad(benchmark::State& state) {
    Stage stage;
    QFRecommendControl* control = QFRecommendControl::getInstance();
    for (auto _ : state) {
        control->loadLocalRecomInfos();
        if (control->getRecomInfos().size() != kStoredApps) {
            state.SkipWithError("the index did not load its apps");
            break;
        }
    }
}

void BM_IndexRead(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        benchmark::DoNotOptimize(files().getStringFromFile(Stage::indexPath()));
}

void BM_IndexSave(benchmark::State& state) {
    Stage stage;
    QFRecommendControl* control = QFRecommendControl::getInstance();
    for (auto _ : state) {
        control->checkRecomLocalStorageFiles();
        control->saveLocalRecomInfos();
    }
}

void BM_IndexWrite(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        benchmark::DoNotOptimize(files().writeStringToFile(stage.index(), Stage::indexPath()));
}

void frames(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Iterations(4 * kFramesPerShow)->Unit(benchmark::kMicrosecond));
}
void micro(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Unit(benchmark::kMicrosecond));
}

BENCHMARK(BM_TitleFrame)->Apply(frames);
BENCHMARK(BM_SplashFrame)->Apply(frames);
BENCHMARK(BM_QuitDialogOpen)->Iterations(200)->Apply(micro);
BENCHMARK(BM_IndexLoad)->Apply(micro);
BENCHMARK(BM_IndexRead)->Apply(micro);
BENCHMARK(BM_IndexSave)->Apply(micro);
BENCHMARK(BM_IndexWrite)->Apply(micro);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("title_frame_vs_splash", "BM_TitleFrame", "BM_SplashFrame");
            r.printRatio("quit_open_vs_title_frame", "BM_QuitDialogOpen", "BM_TitleFrame");
            r.printRatio("index_load_vs_read", "BM_IndexLoad", "BM_IndexRead");
            r.printRatio("index_save_vs_write", "BM_IndexSave", "BM_IndexWrite");
        },
        bench_support::Repetitions::Interleaved);
}
