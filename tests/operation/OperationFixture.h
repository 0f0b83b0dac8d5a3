#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "operation/UIGame.h"
#include "screens/UIResult.h"
#include "support/GameScreenFixture.h"
#include "support/OperationPlayer.h"

namespace operation_test {

// The operation screen of one patient and stage on the compiled pack, opened
// as the stage selection opens it, with a player at hand.
class OperationTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        QFCatalogue::getRoleItemInfoDatas();
        QFCatalogue::getPropBaseData();
    }

    // Opens `path` (index in the patient table) on `stage`.
    UIGame* open(int patientIndex, int stage) {
        QFGameShared::getInstance()->setRoleResPath(patientIndex);
        QFGameShared::getInstance()->setCurStageIndex(stage);
        root->execute(ExecuteGame, nullptr);
        driver.stepFrames(1);
        return game();
    }
    UIGame* game() const { return dynamic_cast<UIGame*>(root->getCurrentScreen()); }

    // The result layers shown on the screen.
    int results() const {
        int count = 0;
        if (UIGame* shown = game())
            for (engine::Node* child : shown->getChildren())
                count += dynamic_cast<UIResult*>(child) != nullptr;
        return count;
    }
    UIResult* result() const {
        if (UIGame* shown = game())
            for (engine::Node* child : shown->getChildren())
                if (auto* layer = dynamic_cast<UIResult*>(child)) return layer;
        return nullptr;
    }

    engine::Widget* panel(const std::string& name) const {
        return dynamic_cast<engine::Widget*>(driver.find(name));
    }
    bool pulsing(const std::string& name) const {
        engine::Widget* widget = panel(name);
        return widget && widget->isTouchEnabled() && widget->getNumberOfRunningActions() > 0;
    }

    // ---- what the screen shows ----
    bool done(const std::string& name) const { return game()->getPropToNowPropStutas(name); }
    // The symptoms still there for an instrument (its group's targets).
    std::vector<engine::Node*> targets(const std::string& name) const {
        std::vector<engine::Node*> found;
        engine::Node* group = game() ? game()->findTargetBaseNode(name) : nullptr;
        if (engine::Node* parent =
                group ? testing_support::TestDriver::find(group, "Panel_Parent") : nullptr)
            for (engine::Node* child : parent->getChildren())
                found.push_back(child);
        return found;
    }
    static engine::Vec2 worldOf(const engine::Node* node) {
        const engine::Node* parent = node->getParent();
        return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    // The sprite so named shows the frame so named.
    bool showsFrame(const std::string& sprite, const std::string& frame) const {
        auto* shown = driver.find<engine::Sprite>(sprite);
        engine::SpriteFrame* wanted =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        return shown && wanted && shown->getSpriteFrame() == wanted;
    }
    // The file an image view's picture was loaded from.
    static std::string pictureOf(engine::Node* node) {
        auto* view = dynamic_cast<engine::ImageView*>(node);
        engine::SpriteFrame* frame = view ? view->getSpriteFrame() : nullptr;
        return frame && frame->getTexture() ? frame->getTexture()->getSourceName() : "";
    }

    // ---- the finger ----
    // Presses the named tool-bar panel (the copy is in hand a frame later).
    bool hold(const std::string& panelName) {
        engine::Node* shown = driver.findShown(panelName);
        if (!shown) return false;
        finger = testing_support::TestDriver::worldCentre(shown);
        if (!driver.touchDown(finger)) return false;
        driver.stepFrames(1);
        return game()->getDragProp() != nullptr;
    }
    // Where the finger must be for the held copy's tip to be at `tip`.
    engine::Vec2 fingerForTip(const engine::Vec2& tip) const {
        engine::Node* hit = testing_support::TestDriver::find(game()->getDragProp(), "Panel_Hit");
        return tip + (finger - worldOf(hit));
    }
    void moveFinger(const engine::Vec2& to, int frames = 8) {
        const engine::Vec2 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (to - from) * (static_cast<float>(i) / frames);
            driver.touchMove(finger);
            driver.stepFrames(1);
        }
    }
    void lift() {
        driver.touchUp(finger);
        driver.stepFrames(1);
    }
    // Plays with the player until the named instrument is offered.
    bool playUntilOffered(const std::string& name) {
        return player.playUntil([&] { return pulsing(name); }, 200.0);
    }

    // ---- fixture content ----
    // A changed copy of a pack layout, found before the pack's own: `edit`
    // gets the document.
    void overrideLayout(const std::string& file,
                        const std::function<void(rapidjson::Document&)>& edit) {
        std::ifstream in(pack() + "/ImgRes/" + file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document document;
        document.Parse(text.str().c_str());
        ASSERT_FALSE(document.HasParseError()) << file;
        edit(document);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        const std::string folder = writable + "fixture/";
        std::filesystem::create_directories(std::filesystem::path(folder + file).parent_path());
        std::ofstream(folder + file) << buffer.GetString();
        engine::FileUtils::getInstance().addSearchPath(folder, true);
    }
    // The first node of the document's tree so named.
    static rapidjson::Value* layoutNodeNamed(rapidjson::Value& node, const std::string& name) {
        if (node.HasMember("name") && name == node["name"].GetString()) return &node;
        if (node.HasMember("children"))
            for (rapidjson::Value& child : node["children"].GetArray())
                if (rapidjson::Value* found = layoutNodeNamed(child, name)) return found;
        return nullptr;
    }

    std::string joinedLog() const {
        std::string text;
        for (const std::string& line : logLines)
            text += line + "\n";
        return text;
    }

    testing_support::OperationPlayer player{driver};
    engine::Vec2 finger;
};

}  // namespace operation_test
