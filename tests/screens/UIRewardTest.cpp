/*
 * Pays out a gem reward twice, as 3 gems plain and as 20 gems with tips, and follows the pop-up
 * until it goes. The purse and the save file are compared straight after createAnimate, before a
 * frame has run, so the payout cannot depend on the animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextAtlas.h"
#include "screens/UIReward.h"
#include "support/GameScreenFixture.h"

namespace {

class UIRewardTest : public testing_support::GameScreenFixture {};

TEST_F(UIRewardTest, TheGemsAreSavedAtOnceAndThePopUpGoesAfterThreeSeconds) {
    struct Case {
        int amount;
        bool tips;
    };
    for (const Case c : {Case{3, false}, Case{20, true}}) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.tips ? " tips" : " plain"));
        // Read afresh for each case, because the 3 gems of the first case are still in the purse
        // when the second one starts.
        const int before = gems();
        UIReward* reward = UIReward::create();
        ASSERT_NE(reward, nullptr);
        screen->addChild(reward, 10000);
        reward->createAnimate(c.amount, {320.0f, 480.0f}, c.tips);
        EXPECT_EQ(gems(), before + c.amount);
        EXPECT_EQ(savedGems(), before + c.amount) << "already in the file";
        auto* text = driver.find<engine::TextAtlas>("Gem_num");
        ASSERT_NE(text, nullptr);
        // The label's string starts with a slash, so 20 gems give "/20".
        EXPECT_EQ(text->getString(), "/" + std::to_string(c.amount));
        EXPECT_EQ(text->getAtlasFile(), "ImgRes/zs_num.png");
        const engine::Node* icon = driver.find("Gem_Icon");
        const engine::Node* panel = driver.find("Panel_Gem");
        EXPECT_FLOAT_EQ(panel->getContentSize().width,
                        icon->getContentSize().width + text->getContentSize().width);
        EXPECT_FLOAT_EQ(text->getPosition().x, icon->getContentSize().width);

        // The back key meanwhile reaches the screen under the pop-up.
        driver.stepSeconds(1.0);
        const int backs = screen->backKeys;
        driver.pressBack();
        EXPECT_EQ(screen->backKeys, backs + 1);
        if (c.tips) {
            EXPECT_NEAR(panel->getPosition().x, 320.0f, 2.0f) << "sprung in to the middle";
        }

        // Together with the second above this makes about 2.9 s, so the panel must still be there;
        // the next 0.2 s take it past 3 s.
        driver.stepSeconds(1.9);
        EXPECT_NE(driver.find("Panel_Gem"), nullptr);
        driver.stepSeconds(0.2);
        EXPECT_EQ(driver.find("Panel_Gem"), nullptr) << "gone at 3 s";
    }
}

}  // namespace
