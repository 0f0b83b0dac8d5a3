// Loading and laying out a 200-node layout file against parsing the same text
// with RapidJSON alone (the floor: any loader has to parse it). Beside it, the
// whole build of each screen of the compiled content from nothing cached: the
// file read, its sheets and their pictures decoded, the nodes made and laid
// out. Each should fit in one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Node.h"

namespace {

// A screen of 40 rows, each a panel holding a button, an image view, a text
// atlas without its picture and a waypoint: 201 nodes with relative layout.
const std::string& screenText() {
    static const std::string text = [] {
        std::string rows;
        for (int i = 0; i < 40; ++i) {
            const std::string n = std::to_string(i);
            if (!rows.empty()) rows += ",";
            rows += R"({"kind": "Panel", "name": "Panel_Item_)" + n +
                    R"(", "size": [600, 80], "anchor": [0, 1], "position": [20, )" +
                    std::to_string(940 - i * 20) + R"(],
  "background": {"color": [200, 180, 160], "opacity": 200},
  "layout": {"left": 20, "right": 20, "stretchWidth": true, "percentY": 0.9},
  "children": [
    {"kind": "Button", "name": "Button_Get", "size": [120, 60], "touchEnabled": true,
     "layout": {"right": 10, "percentY": 0.5}},
    {"kind": "ImageView", "name": "Img_Icon", "size": [60, 60], "position": [40, 40],
     "color": [125, 125, 125], "layout": {"left": 10, "percentY": 0.5}},
    {"kind": "TextAtlas", "name": "Gems_Number", "text": "/120", "position": [200, 40]},
    {"kind": "Node", "name": "Node_up", "position": [300, 40], "z": 2}
  ]})";
        }
        return R"({"format": "doctor-layout", "version": 1,
  "root": {"kind": "Panel", "name": "UIPromote", "size": [640, 960], "children": [)" +
               rows + "]}}";
    }();
    return text;
}

void BM_LayoutLoadAndLayOut(benchmark::State& state) {
    engine::Log::setConsole(false);
    for (auto _ : state) {
        engine::Node* root = engine::LayoutLoader::loadFromText(screenText(), "bench.csb");
        root->setContentSize({640.0f, 1136.0f});
        engine::LayoutPass::run(root);
        benchmark::DoNotOptimize(root);
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_LayoutLoadAndLayOut)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag>(screenText().data(), screenText().size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7);

namespace fs = std::filesystem;

// The screens of the compiled content beside the benchmark binaries, by
// their path below it.
std::vector<std::string> contentScreens() {
    const fs::path root = bench_support::openCompiledPack();
    std::vector<std::string> screens;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "ImgRes/UIFile", error))
        if (entry.path().extension() == ".csb")
            screens.push_back("UIFile/" + entry.path().filename().string());
    std::sort(screens.begin(), screens.end());
    return screens;
}

void BM_ScreenBuild(benchmark::State& state, const std::string& screen) {
    engine::Log::setConsole(false);
    for (auto _ : state) {
        engine::Node* root = engine::LayoutLoader::load(screen);
        if (!root) {
            state.SkipWithError(("cannot build " + screen).c_str());
            break;
        }
        root->setContentSize({640.0f, 1138.0f});
        engine::LayoutPass::run(root);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> screens = contentScreens();
    for (const std::string& screen : screens)
        benchmark::RegisterBenchmark(("BM_ScreenBuild/" + screen).c_str(), BM_ScreenBuild, screen)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return bench_support::runWithRatios(
        argc, argv,
        [&screens](const bench_support::RatioReporter& r) {
            r.printRatio("layout_vs_json", "BM_LayoutLoadAndLayOut", "BM_JsonParseOnly");
            for (const std::string& screen : screens)
                r.printFigure(("screen_build " + screen).c_str(), "BM_ScreenBuild/" + screen,
                              benchmark::kMillisecond);
        },
        // The machine's load drifts; see Repetitions.
        bench_support::Repetitions::Interleaved);
}
