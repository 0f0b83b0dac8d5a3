// The front door as a player walks through it: the splash hands over to the
// title, Play leads to the hall, and the hall's way back (the back key, then
// its own button) returns to a title that plays again.
#include <gtest/gtest.h>

#include "data/PublicData.h"
#include "data/QFCatalogue.h"
#include "engine/events/EventListenerKeyboard.h"
#include "minigames/miniGameShared.h"
#include "platform/QFRecommendControl.h"
#include "support/GameScreenFixture.h"

namespace {

class FrontDoorRoadTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        PublicData::getInstance()->initData();
        QFCatalogue::getRoleItemInfoDatas();
        QFRecommendControl::getInstance()->setServerHost("");
        QFRecommendControl::getInstance()->initRecommendInfos("com.quillfen.doctor");
    }
    void TearDown() override {
        miniGameShared::destroyInstance();
        QFRecommendControl::destroyInstance();
        PublicData::destroyInstance();
        GameScreenFixture::TearDown();
    }

    bool reach(ExecuteType id, double seconds) {
        return driver.stepUntil([&] { return root->getCurrentScreenId() == id; }, seconds);
    }
};

TEST_F(FrontDoorRoadTest, TitlePlayHallAndBackToTheTitle) {
    root->execute(ExecuteSplash, nullptr);
    ASSERT_TRUE(reach(ExecuteHead, 4.0)) << "the splash hands over to the title";
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "the back key" : "the hall's back button");
        driver.stepSeconds(1.5);  // Play has swollen in
        ASSERT_NE(driver.findShown("Button_Play"), nullptr);
        ASSERT_TRUE(driver.tap("Button_Play"));
        ASSERT_TRUE(reach(ExecuteHall, 1.0)) << "Play leads to the hall";
        EXPECT_NE(driver.findShown("hall_bg"), nullptr);
        driver.stepSeconds(1.5);  // past an interstitial the press may have shown
        if (backKey)
            driver.pressBack();
        else
            ASSERT_TRUE(driver.tap("btn_back"));
        ASSERT_TRUE(reach(ExecuteHead, 1.0)) << "the hall goes back to the title";
        EXPECT_EQ(driver.findShown("hall_bg"), nullptr);
    }
    // The title met again is whole: its back key opens the quit dialog.
    driver.stepSeconds(1.5);
    driver.pressBack();
    EXPECT_FALSE(root->getKeyboard()->isEnabled());
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteHead);
}

}  // namespace
