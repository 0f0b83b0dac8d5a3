// The engine's per-frame cost without drawing: N nodes in a tree (groups of
// ten under one root), each running a repeated sequence of a move, a scale
// and a fade, stepped and visited (world transforms computed) every frame.
// Beside it, a flat loop does the same arithmetic on an array of structs.
// Ends with `ratio scene_vs_flat VALUE` for 10,000 nodes and
// `ratio scene_vs_flat_1000 VALUE` for 1,000 (goal: at most 2 for both).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/math/AffineTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGroup = 10;
constexpr float kStepDuration = 0.5f;  // each of the three steps

// The same start values on both sides.
engine::Vec2 startOf(int i) {
    return {static_cast<float>(i % 640), static_cast<float>(i % 960)};
}

void BM_Scene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({640.0f, 960.0f});
    director->setDesignResolutionSize({640.0f, 960.0f});
    engine::Scene* scene = engine::Scene::create();
    engine::Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(startOf(i));
        node->setContentSize({32.0f, 32.0f});
        node->setAnchorPoint({0.5f, 0.5f});
        if (i % kGroup == 0) {
            scene->addChild(node);
            group = node;
        } else {
            group->addChild(node);
        }
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kStepDuration, {40.0f, 20.0f}),
                                      engine::ScaleTo::create(kStepDuration, 1.5f),
                                      engine::FadeTo::create(kStepDuration, 80)})));
    }
    director->runWithScene(scene);
    for (auto _ : state)
        director->drawFrame(kFrame);
    director->purge();
    engine::AutoreleasePool::getInstance().clear();
}

// One node of the flat baseline: what a node and its running sequence hold.
struct FlatNode {
    float x, y, scale, opacity;
    float fromX, fromY, fromScale, fromOpacity;
    float elapsed;
    int step;
    int parent;  // index of the group head, or -1
    engine::AffineTransform world;
};

void BM_Flat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<FlatNode> nodes(count);
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 p = startOf(i);
        nodes[i] = {p.x,
                    p.y,
                    1.0f,
                    255.0f,
                    p.x,
                    p.y,
                    1.0f,
                    255.0f,
                    0.0f,
                    0,
                    i % kGroup == 0 ? -1 : i - i % kGroup,
                    engine::AffineTransform::identity()};
    }
    for (auto _ : state) {
        for (FlatNode& n : nodes) {
            n.elapsed += kFrame;
            const float t = std::min(1.0f, n.elapsed / kStepDuration);
            switch (n.step) {
                case 0:
                    n.x = n.fromX + 40.0f * t;
                    n.y = n.fromY + 20.0f * t;
                    break;
                case 1:
                    n.scale = n.fromScale + (1.5f - n.fromScale) * t;
                    break;
                default:
                    n.opacity = n.fromOpacity + (80.0f - n.fromOpacity) * t;
                    break;
            }
            if (t >= 1.0f) {
                n.step = (n.step + 1) % 3;
                n.elapsed = 0.0f;
                n.fromX = n.x;
                n.fromY = n.y;
                n.fromScale = n.scale;
                n.fromOpacity = n.opacity;
            }
        }
        for (FlatNode& n : nodes) {
            engine::AffineTransform local;
            local.a = n.scale;
            local.d = n.scale;
            local.tx = n.x - n.scale * 16.0f;
            local.ty = n.y - n.scale * 16.0f;
            n.world = n.parent < 0 ? local : nodes[n.parent].world * local;
        }
        benchmark::DoNotOptimize(nodes.data());
    }
}

// Both sides over the same node counts.
void nodeCounts(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond));
}
BENCHMARK(BM_Scene)->Apply(nodeCounts);
BENCHMARK(BM_Flat)->Apply(nodeCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("scene_vs_flat", "BM_Scene/10000", "BM_Flat/10000");
        r.printRatio("scene_vs_flat_1000", "BM_Scene/1000", "BM_Flat/1000");
    });
}
