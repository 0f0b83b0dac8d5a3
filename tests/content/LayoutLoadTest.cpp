/*
 * Loads compiled layouts through the engine and checks the resulting node trees, with the log
 * captured so that a complaint which does not stop a load still fails the test. One test runs the
 * layout pass on the splash screen at two heights. The other walks each layout in the pack and
 * compares what the engine built with what the content check reads from the same file. The fixture
 * sets the search paths before any load, since layouts are named relative to them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/check/LayoutFile.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Widget.h"
#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

// Searches depth first, testing a node before its children, so with duplicate names the first one
// in tree order wins. Returns null when nothing matches; the starting node must not be null.
engine::Node* findNode(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNode(child, name)) return found;
    return nullptr;
}

// The compiled pack behind the game's search paths, with every log line kept.
class LayoutLoadTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, around everything added here.
        SceneFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(DOCTOR_CONTENT_DIR);
        for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
            files.addSearchPath(path);
        // Each line is copied into a string because the view need not outlive the call.
        engine::Log::setSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to be removed before the fixture is
        // destroyed.
        engine::Log::setSink(nullptr);
        SceneFixture::TearDown();
    }

    std::vector<std::string> logged;
};

}  // namespace

TEST_F(LayoutLoadTest, SplashFillsEveryScreenHeightAndKeepsTheMarkAboveTheMiddle) {
    for (const float height : {960.0f, 1136.0f}) {
        engine::Node* root = engine::LayoutLoader::load("UIFile/UIQFSplash.csb");
        ASSERT_NE(root, nullptr);
        // The size stands in for the screen and must be set before the pass, which places the
        // children from it.
        root->setContentSize({640.0f, height});
        engine::LayoutPass::run(root);
        engine::Node* background = findNode(root, "splash_bg");
        engine::Node* logo = findNode(root, "splash_logo");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(logo, nullptr);
        EXPECT_FLOAT_EQ(background->getContentSize().width, 640.0f) << height;
        EXPECT_FLOAT_EQ(background->getContentSize().height, height);
        EXPECT_FLOAT_EQ(background->getPositionX(), 0.0f);
        EXPECT_FLOAT_EQ(background->getPositionY(), 0.0f);
        EXPECT_FLOAT_EQ(logo->getPositionX(), 320.0f);
        // The mark sits at 56 percent of the height: 537.6 on a 960 screen and 636.16 on 1136. The
        // x of 320 above is half of 640.
        EXPECT_NEAR(logo->getPositionY(), 0.56f * height, 0.01f);
        // The mark's frame came from the sheet the layout loads.
        EXPECT_FLOAT_EQ(logo->getContentSize().width, 440.0f);
        EXPECT_FLOAT_EQ(logo->getContentSize().height, 360.0f);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// Every layout the pack holds loads without a complaint, tool-bar panels take
// touches as the tool bar needs, and each animation's timeline is as long as
// the check reads it.
TEST_F(LayoutLoadTest, EveryLayoutOfThePackLoadsCleanly) {
    const fs::path folder = fs::path(DOCTOR_CONTENT_DIR) / "ImgRes";
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "UIFile")) {
        if (entry.path().extension() != ".csb") continue;
        // Names come out relative to ImgRes, such as "UIFile/UIQFSplash.csb", which is the form
        // the loader resolves through the search path.
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        engine::Node* root = engine::LayoutLoader::load(name);
        ASSERT_NE(root, nullptr) << name;
        ++layouts;
        // A second, separate reading of the same file supplies the expected panels and timeline
        // length.
        const auto file = LayoutFile::read(entry.path());
        ASSERT_TRUE(file) << name;
        if (const auto* holder = file->root().find("Panel_Prop"))
            for (const auto& panel : holder->children) {
                // The cast gives null both for a panel missing from the tree and for a node that
                // is not a widget, so the next check catches either.
                auto* widget = dynamic_cast<engine::Widget*>(findNode(root, panel.name));
                ASSERT_NE(widget, nullptr) << name << " " << panel.name;
                EXPECT_TRUE(widget->isTouchEnabled()) << name << " " << panel.name;
            }
        if (file->timelineSeconds()) {
            engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(name);
            ASSERT_NE(timeline, nullptr) << name;
            // The duration is in frames, so dividing by the frame rate gives seconds: 90 frames at
            // 60 per second make 1.5.
            EXPECT_NEAR(timeline->getDuration() / timeline->getFrameRate(),
                        *file->timelineSeconds(), 1e-6)
                << name;
            EXPECT_FALSE(timeline->getTracks().empty()) << name;
        }
        // Emptied once per layout so that hundreds of trees do not pile up; root and timeline must
        // not be used after this.
        engine::AutoreleasePool::getInstance().clear();
    }
    // Keeps the test from passing on a folder that holds few or no layouts.
    EXPECT_GT(layouts, 300);
    EXPECT_TRUE(logged.empty()) << logged.size() << " log lines, first: " << logged.front();
}
