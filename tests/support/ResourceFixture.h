#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Color.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A fresh resource folder for generated pictures, sheets and text files, and
// the lines the engine logs. Derived fixtures set up the screen, then start a
// scene with `runScene()`. The director, the caches and the folder are emptied
// after every test.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/doctor-resources-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        resourceRoot = std::string(pattern) + "/";
        engine::FileUtils::getInstance().setResourceRoot(resourceRoot);
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
        director = engine::Director::getInstance();
    }

    void TearDown() override {
        director->purge();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AnimationCache::getInstance().removeAllAnimations();
        engine::AutoreleasePool::getInstance().clear();
        engine::Log::setSink(nullptr);
        engine::FileUtils::getInstance().setResourceRoot("");
        std::error_code error;
        std::filesystem::remove_all(resourceRoot, error);
    }

    void runScene() {
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    // Writes a PNG of w × h under the resource root; `paint` gives each
    // pixel's colour (x right, y down, as in the file). Returns the full path.
    std::string writeImage(const std::string& relativePath, int w, int h,
                           const std::function<engine::Color4B(int x, int y)>& paint) {
        const std::filesystem::path full = std::filesystem::path(resourceRoot) / relativePath;
        std::filesystem::create_directories(full.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (surface == nullptr) return full.string();
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = paint(x, y);
                std::uint8_t* p = row + x * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        EXPECT_EQ(IMG_SavePNG(surface, full.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return full.string();
    }

    std::string writeSolidImage(const std::string& relativePath, int w, int h,
                                const engine::Color4B& color) {
        return writeImage(relativePath, w, h, [color](int, int) { return color; });
    }

    std::string writeText(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path full = std::filesystem::path(resourceRoot) / relativePath;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

    // True when a logged line contains `part`.
    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string resourceRoot;
    std::vector<std::string> logLines;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
