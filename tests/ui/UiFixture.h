#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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
#include "engine/ui/Widget.h"
#include "support/TestDriver.h"

namespace ui_test {

// A running 640 x 960 scene played through the test driver, a fresh resource
// folder for generated pictures and sheets (the checked-in fixture layouts are
// found through a second search path), and the lines the engine logs. Caches,
// the director and the folder are emptied after every test.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/doctor-ui-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        resourceRoot = std::string(pattern) + "/";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(resourceRoot);
        files.addSearchPath(DOCTOR_FIXTURES "/ui");
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
        director = engine::Director::getInstance();
        useDesignHeight(960.0f);
        scene = engine::Scene::create();
        director->runWithScene(scene);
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

    void useDesignHeight(float height) {
        director->setFrameSize({640.0f, height});
        director->setDesignResolutionSize({640.0f, height});
    }

    // A solid PNG of w x h under the resource root.
    void writeImage(const std::string& relativePath, int w, int h, const engine::Color4B& c) {
        const std::filesystem::path full = std::filesystem::path(resourceRoot) / relativePath;
        std::filesystem::create_directories(full.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        EXPECT_EQ(IMG_SavePNG(surface, full.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    void writeText(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path full = std::filesystem::path(resourceRoot) / relativePath;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }

    // "sheets/" + name + ".plist" over a 64 x 32 picture cut into two
    // untrimmed 32 x 32 frames `left` and `right`; the whole picture is red.
    void writeSheet(const std::string& name, const std::string& left, const std::string& right) {
        writeImage("sheets/" + name + ".png", 64, 32, {255, 0, 0, 255});
        writeText("sheets/" + name + ".plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>)" + left + R"(</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
<key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
<key>)" + right + R"(</key><dict><key>x</key><integer>32</integer><key>y</key><integer>0</integer>
<key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
</dict></dict></plist>
)");
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string resourceRoot;
    std::vector<std::string> logLines;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    testing_support::TestDriver driver;
};

// Every phase a widget reports, as (sender name, phase) pairs.
struct TouchRecorder {
    struct Event {
        std::string name;
        int phase;
        bool operator==(const Event&) const = default;
    };

    engine::Widget::TouchCallback callback() {
        return [this](engine::Widget* sender, engine::Widget::TouchEventType type) {
            events.push_back({sender->getName(), static_cast<int>(type)});
        };
    }

    std::vector<Event> events;
};

inline std::ostream& operator<<(std::ostream& out, const TouchRecorder::Event& e) {
    return out << e.name << ":" << e.phase;
}

}  // namespace ui_test
