// Loading and laying out a 200-node layout file against parsing the same text
// with RapidJSON alone (the floor: any loader has to parse it).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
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

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("layout_vs_json", "BM_LayoutLoadAndLayOut", "BM_JsonParseOnly");
        },
        // The machine's load drifts; see Repetitions.
        bench_support::Repetitions::Interleaved);
}
