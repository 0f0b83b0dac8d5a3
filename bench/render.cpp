// Our renderer against the limit: N sprites drawn through the scene graph and
// the headless renderer, beside the same quads handed to SDL_RenderGeometry
// directly on the same kind of software renderer. Ends with
// `ratio render_vs_raw VALUE` for 5,000 sprites (goal: at most 1.2).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kSpriteSize = 32;

// A 32 × 32 picture with soft alpha, so blending does real work.
SDL_Surface* makePicture() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSpriteSize; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSpriteSize; ++x) {
            std::uint8_t* p = row + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 128;
            p[3] = static_cast<std::uint8_t>(128 + (x + y) * 2);
        }
    }
    return surface;
}

// Sprite centres, the same for both sides.
std::vector<SDL_FPoint> layout(int count) {
    std::vector<SDL_FPoint> centres;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float x = next() * (kWidth - kSpriteSize) + kSpriteSize / 2.0f;
        const float y = next() * (kHeight - kSpriteSize) + kSpriteSize / 2.0f;
        centres.push_back({x, y});
    }
    return centres;
}

void BM_Renderer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize({kWidth, kHeight});
    director->setFrameSize({kWidth, kHeight});
    std::unique_ptr<engine::HeadlessRenderer> renderer =
        engine::HeadlessRenderer::create(kWidth, kHeight);
    director->setRenderer(renderer.get());
    {
        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithSurface(makePicture());
        engine::Scene* scene = engine::Scene::create();
        for (const SDL_FPoint& centre : layout(count)) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
            sprite->setPosition(centre.x, centre.y);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        for (auto _ : state)
            director->drawFrame(1.0f / 60.0f);
        director->purge();
    }
    director->setRenderer(nullptr);
}

void BM_RawGeometry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* picture = makePicture();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    const float half = kSpriteSize / 2.0f;
    for (const SDL_FPoint& c : layout(count)) {
        const int base = static_cast<int>(vertices.size());
        const float top = kHeight - c.y - half;  // y down
        // Top-left first, clockwise: the order SDL's software renderer blits
        // as a rectangle, its fastest way to draw a quad.
        vertices.push_back({{c.x - half, top}, white, {0.0f, 0.0f}});
        vertices.push_back({{c.x + half, top}, white, {1.0f, 0.0f}});
        vertices.push_back({{c.x + half, top + kSpriteSize}, white, {1.0f, 1.0f}});
        vertices.push_back({{c.x - half, top + kSpriteSize}, white, {0.0f, 1.0f}});
        for (int corner : {0, 1, 2, 2, 3, 0})
            indices.push_back(base + corner);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

// Both sides over the same sprite counts. Software rasterising dominates and
// the machine may be busy: medians of several repetitions keep the ratio steady.
void spriteCounts(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond));
}
BENCHMARK(BM_Renderer)->Apply(spriteCounts);
BENCHMARK(BM_RawGeometry)->Apply(spriteCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("render_vs_raw", "BM_Renderer/5000", "BM_RawGeometry/5000");
    });
}
