#pragma once

#include <string>

#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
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

    std::string joinedLog() const {
        std::string text;
        for (const std::string& line : logLines)
            text += line + "\n";
        return text;
    }

    testing_support::OperationPlayer player{driver};
};

}  // namespace operation_test
