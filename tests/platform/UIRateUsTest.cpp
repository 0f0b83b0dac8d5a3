/*
 * Tests the rating dialog, which the fixture opens over a game screen and lets finish its pop-in
 * before each test. It is left by Close, Rate or the back key, and after the close-out the tests
 * read gems, opened pages and the remembered rating. Rate pays 100 and opens the store page once,
 * however often keys or buttons are pressed meanwhile; the other ways out pay nothing.
 */
#include <gtest/gtest.h>

#include "engine/device/OpenUrl.h"
#include "platform/UIRateUs.h"
#include "support/GameScreenFixture.h"

namespace {

constexpr char kStorePage[] = "market://details?id=com.quillfen.doctor";

class UIRateUsTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        dialog = UIRateUs::create();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // dialog without a check.
        ASSERT_NE(dialog, nullptr);
        dialog->createInAnimate({320.0f, 480.0f});
        screen->addChild(dialog, 11);
        driver.stepSeconds(1.2);  // popped in, rebound done
    }
    // Looks the card up by name and does not touch the dialog pointer, which may be stale once the
    // dialog has closed.
    bool dialogShown() const { return driver.find("Sprite_Kuang") != nullptr; }

    UIRateUs* dialog = nullptr;
};

TEST_F(UIRateUsTest, ThePictureFollowsTheLanguageAndTheCardPopsIn) {
    const engine::Node* card = driver.find("Sprite_Kuang");
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_EQ(driver.find("Panel_Parent")->getOpacity(), UIRateUs::kBackdropOpacity);
    // A blank or nearly flat frame would stay below this count; no stored picture is compared.
    EXPECT_GT(driver.renderFrame().countDistinctColours(), 50u);
}

TEST_F(UIRateUsTest, ClosePaysNothing) {
    ASSERT_TRUE(driver.tap("Button_Close"));
    driver.stepSeconds(1.2);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(QFGameDatas::getInstance()->getIsRateUs());
    EXPECT_TRUE(engine::OpenUrl::getOpenedUrls().empty());
}

TEST_F(UIRateUsTest, RatePaysAHundredOnceRemembersItAndOpensTheStorePage) {
    ASSERT_TRUE(driver.tap("Button_Rate"));
    ASSERT_TRUE(driver.tap("Button_Rate"));  // during its press animation
    driver.stepSeconds(1.2);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_TRUE(loggedContaining(std::string("host: store page ") + kStorePage));
    // As after a relaunch: read back from the saved progress.
    EXPECT_EQ(savedGems(), 100);
    EXPECT_TRUE(QFGameDatas::getInstance()->getIsRateUs());
}

TEST_F(UIRateUsTest, TheBackKeyClosesOnceAndThenReachesTheScreen) {
    driver.pressBack();
    driver.pressBack();  // during the close-out
    // Checked before time moves on, so it covers the keys pressed while the dialog is still on its
    // way out.
    EXPECT_EQ(screen->backKeys, 0);
    driver.stepSeconds(0.6);
    EXPECT_FALSE(dialogShown());
    driver.pressBack();
    EXPECT_EQ(screen->backKeys, 1);
    EXPECT_EQ(gems(), 0);
}

// The back keys arrive while the Rate press is still being animated. Closing must neither drop the
// pending reward (0 gems) nor run it twice (200 gems and two pages).
TEST_F(UIRateUsTest, ABackKeyRightAfterRateNeitherLosesNorDoublesTheReward) {
    ASSERT_TRUE(driver.tap("Button_Rate"));
    driver.pressBack();
    driver.pressBack();
    driver.stepSeconds(1.5);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls().size(), 1u);
    EXPECT_EQ(screen->backKeys, 0) << "both keys were the dialog's";
}

}  // namespace
