#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LayerManager.h"
#include "app/SceneManager.h"
#include "data/DataTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/BaseLayer.h"
#include "framework/BaseNode.h"
#include "platform/QFRecommendControl.h"
#include "support/TestDriver.h"

namespace app_test {

inline std::string fixture(const std::string& name) {
    return std::string(DOCTOR_FIXTURES) + "/app/" + name;
}

// What the probe layers did, in order, e.g. "create screen", "destroy dialog".
using Journal = std::vector<std::string>;

// A screen or dialog that writes its life into a journal. It is made by the
// construction pattern every screen shares, with its plan as the opaque
// argument; `onCreate` loads the plan's layout files (adding each as a child)
// and opens probe dialogs inside itself.
class ProbeLayer : public BaseLayer {
public:
    struct Plan {
        std::string name;
        Journal* journal = nullptr;
        std::vector<std::string> layouts;
        std::vector<std::string> dialogs;
    };

    static ProbeLayer* create(Plan plan) { return createLayer<ProbeLayer>(&plan); }

    ~ProbeLayer() override { note("free"); }

    void onCreate(void* data) override {
        _plan = *static_cast<Plan*>(data);
        note(LayerManager::getInstance()->getLayerList().contains(this) ? "create (listed)"
                                                                        : "create");
        for (const std::string& layout : _plan.layouts) {
            BaseNode* tree = LoadUIFile(layout.c_str());
            trees.push_back(tree);
            addChild(tree);
        }
        for (const std::string& dialog : _plan.dialogs)
            addChild(ProbeLayer::create({dialog, _plan.journal, {}, {}}));
    }
    void onDestroy() override { note("destroy"); }
    void backKeyPressed() override { note("back"); }
    void onNotify(unsigned int id, void*) override { note("notify " + std::to_string(id)); }
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override {
        touches.push_back({widget, name, type});
    }

    struct Touch {
        engine::Widget* widget;
        std::string name;
        int type;
    };
    std::vector<Touch> touches;
    std::vector<BaseNode*> trees;  // as LoadUIFile returned them

private:
    ProbeLayer() = default;
    friend class BaseLayer;

    void note(const std::string& what) {
        if (_plan.journal) _plan.journal->push_back(what + " " + _plan.name);
    }

    Plan _plan;
};

// The app's one scene with the root layer, on a 640 x 960 design area, stepped
// by the test driver; this folder's fixtures are the resources and log lines
// are collected. Every singleton of the game is dropped afterwards.
class AppTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(fixture("content"));
        engine::Log::setConsole(false);
        captureLog();
        director = engine::Director::getInstance();
        director->setFrameSize({640.0f, 960.0f});
        director->setDesignResolutionSize({640.0f, 960.0f});
    }

    void TearDown() override {
        director->purge();
        LayerManager::destroyInstance();
        QFRecommendControl::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        engine::Log::setConsole(true);
        DataTest::TearDown();
    }

    // Builds the one scene as the launch does and runs it.
    SceneManager* runRootScene() {
        SceneManager* root = SceneManager::getInstance();
        director->runWithScene(root->scene());
        return root;
    }

    // The LayerManager list as plain pointers, oldest first.
    static std::vector<BaseLayer*> listed() {
        const engine::RefVector<BaseLayer>& list = LayerManager::getInstance()->getLayerList();
        return {list.begin(), list.end()};
    }

    bool loggedContaining(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Director* director = nullptr;
    testing_support::TestDriver driver;
};

}  // namespace app_test
