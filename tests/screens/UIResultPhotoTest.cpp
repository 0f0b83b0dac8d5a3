/*
 * Follows the photo button of the result screen along game time: the bar moves off, two black
 * panels shut, the picture is saved and passed to the gallery, and everything comes back. A failed
 * capture and the two ways out are checked as well. SetUp() builds a result of kind 2 and lets it
 * settle, and press() stamps the time from which stepTo() counts, so press() has to come first.
 * The photo call-back adds to `barCalls`, false when the bar goes and true when it returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/UIResult.h"
#include "support/GameScreenFixture.h"

namespace {

namespace fs = std::filesystem;

class UIResultPhotoTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        QFGameDatas::getInstance()->setIsRateUs(true);  // no dialog in the way
        result = UIResult::create();
        ASSERT_NE(result, nullptr);
        screen->addChild(result);
        result->addCallBackFuncToPhoto([this](bool in) { barCalls.push_back(in); });
        result->initLayer(2);
        driver.stepSeconds(2.5);  // the words are gone
        // Read at rest and before any press, because later checks measure the bar against it.
        barHome = node("Sprite_Tab")->getPosition();
    }
    engine::Node* node(const std::string& name) const { return driver.find(name); }
    // With an error code the iterator does not throw, so a missing folder simply gives an empty
    // list. The order of the entries is unspecified; the tests compare one picture at most.
    std::vector<std::string> pictures(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".jpg") names.push_back(entry.path().filename());
        return names;
    }
    // Steps to `ms` after the press at `pressed` (milliseconds of game time).
    void stepTo(double ms) {
        driver.stepUntil([&] { return elapsedMs() >= ms; }, 5.0);
    }
    double elapsedMs() const {
        return static_cast<double>(engine::Clock::nowMilliseconds() - pressedAt);
    }
    void press() {
        // Stamped before the finger goes down, so the marks include the touch itself. A failed
        // ASSERT here leaves only press(), and the test goes on.
        pressedAt = engine::Clock::nowMilliseconds();
        ASSERT_TRUE(
            driver.touchDown(testing_support::TestDriver::worldCentre(node("Button_Photo"))));
        ASSERT_TRUE(driver.touchUp(testing_support::TestDriver::worldCentre(node("Button_Photo"))));
    }

    UIResult* result = nullptr;
    std::vector<bool> barCalls;
    engine::Vec2 barHome;
    std::int64_t pressedAt = 0;
};

TEST_F(UIResultPhotoTest, ThePhotoIsTakenWithTheBarAwaySavedAndHandedToTheGallery) {
    // The capture needs a rendered picture; the next test leaves this out to make it fail.
    driver.renderEveryFrame();
    press();
    stepTo(400);
    EXPECT_TRUE(pictures(writable).empty()) << "not before 410 ms";
    EXPECT_LT(node("Sprite_Tab")->getPosition().y, barHome.y);
    stepTo(700);
    const std::vector<std::string> taken = pictures(writable);
    ASSERT_EQ(taken.size(), 1u);
    const std::string name = taken.front();
    EXPECT_TRUE(name.starts_with("GamePic_17000000")) << name;
    EXPECT_EQ(played("sound_photo"), 1);
    EXPECT_TRUE(loggedContaining("saveImageToGallery(\"" + writable + name + "\")"));
    EXPECT_EQ(pictures(gallery), taken);
    EXPECT_GT(fs::file_size(writable + name), 10000u);
    // Shut, both panels stand at 480, half of 960; open, they are at 0 and 960.
    EXPECT_NEAR(node("Panel_Black_1")->getPosition().y, 480.0f, 1.0f) << "the shutter is shut";
    EXPECT_NEAR(node("Panel_Black_2")->getPosition().y, 480.0f, 1.0f);
    EXPECT_EQ(barCalls, std::vector<bool>{false});

    stepTo(1500);
    EXPECT_NEAR(node("Panel_Black_1")->getPosition().y, 0.0f, 1.0f) << "open again";
    EXPECT_NEAR(node("Panel_Black_2")->getPosition().y, 960.0f, 1.0f);
    stepTo(1960);
    EXPECT_NEAR(node("Sprite_Tab")->getPosition().y, barHome.y, 0.5f) << "the bar is back";
    EXPECT_EQ(barCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(pictures(writable).size(), 1u);
}

// Only the sound, the file and the gallery depend on the capture. The shutter and both bar calls
// must still come, or the bar would stay away.
TEST_F(UIResultPhotoTest, AFailedCaptureStillShutsButSavesNothing) {
    press();  // no renderer: the capture fails
    stepTo(700);
    EXPECT_NEAR(node("Panel_Black_1")->getPosition().y, 480.0f, 1.0f);
    EXPECT_EQ(played("sound_photo"), 0);
    EXPECT_FALSE(loggedContaining("saveImageToGallery"));
    EXPECT_TRUE(pictures(writable).empty());
    stepTo(2000);
    EXPECT_EQ(barCalls, (std::vector<bool>{false, true}));
}

TEST_F(UIResultPhotoTest, NextGoesToTheHallWithOneInterstitialAndBackToTheStageSelection) {
    ASSERT_TRUE(driver.tap("Button_Next"));
    // Next acts only after its press has run, unlike the back key in the following test, which
    // switches at once and shows no interstitial.
    driver.stepSeconds(0.7);
    EXPECT_EQ(driver.find<UIResult>("Sprite_Tab"), nullptr);
    EXPECT_EQ(node("Sprite_Tab"), nullptr) << "the result is gone";
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteHall);
    EXPECT_EQ(countLogged("show intAd"), 1);
    EXPECT_TRUE(host->getAds().isInterstitialShowing());
}

TEST_F(UIResultPhotoTest, TheBackKeyGoesToTheStageSelection) {
    driver.pressBack();
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSelStage);
    EXPECT_EQ(node("Sprite_Tab"), nullptr);
    EXPECT_EQ(countLogged("show intAd"), 0);
}

}  // namespace
