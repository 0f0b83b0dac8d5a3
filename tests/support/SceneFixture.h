#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A running scene of 640 x 960 design units, stepped by hand at 60 frames a
// second. Everything is torn down after each test so nothing leaks across.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->setFrameSize({640.0f, 960.0f});
        director->setDesignResolutionSize({640.0f, 960.0f});
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override {
        director->purge();
        engine::AutoreleasePool::getInstance().clear();
        engine::Clock::setSystem();
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            director->drawFrame(kFrame);
    }

    // Steps whole frames until at least `seconds` have passed.
    void stepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        stepFrames(frames);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
