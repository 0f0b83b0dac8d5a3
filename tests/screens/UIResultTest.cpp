/*
 * Checks the result screen for its two kinds: kind 1 hides the bar and reports through the balloon
 * call-back, kind 2 keeps the bar and lets stickers be placed and taken back. Results are added to
 * the fixture's screen and then set up with initLayer(); the rate-us dialogs appear beside them on
 * that screen, not inside them. Nodes are looked up by name over the whole scene, so a test that
 * builds one result after another removes the old one first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "platform/UIRateUs.h"
#include "screens/UIResult.h"
#include "support/GameScreenFixture.h"

namespace {

class UIResultTest : public testing_support::GameScreenFixture {
protected:
    UIResult* addResult(int kind) {
        UIResult* made = UIResult::create();
        EXPECT_NE(made, nullptr);
        screen->addChild(made);
        made->initLayer(kind);
        return made;
    }
    // Rate-us dialogs on the host screen.
    int rateUsDialogs() const {
        // Goes through the children of the host screen, where the dialogs are put. Each one found
        // must also have the dialog order, so counting checks the layering too.
        int count = 0;
        for (engine::Node* child : screen->getChildren())
            if (dynamic_cast<UIRateUs*>(child)) {
                ++count;
                EXPECT_EQ(child->getLocalZOrder(), UIResult::kDialogZOrder);
            }
        return count;
    }
    // Looks at direct children only and stops at the first match.
    static bool hasChild(engine::Node* node, const std::function<bool(engine::Node*)>& test) {
        for (engine::Node* child : node->getChildren())
            if (test(child)) return true;
        return false;
    }
    engine::Node* node(const std::string& name) const { return driver.find(name); }
};

// The call-back may be registered before or after initLayer(). For kind 1 it must come exactly
// once either way, at 3 s; for kind 2 it must not come at all.
TEST_F(UIResultTest, KindsDifferInTheBarAndTheBalloonCallBack) {
    struct Case {
        int kind;
        bool callbackBefore;
        bool barVisible;
        int callbacksAt3017;
    };
    for (const Case c :
         {Case{1, true, false, 1}, Case{1, false, false, 1}, Case{2, true, true, 0}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.callbackBefore ? " before" : " after"));
        // Otherwise the banner line of an earlier round would satisfy the check after create().
        logLines.clear();
        int calls = 0;
        UIResult* result = UIResult::create();
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(loggedContaining("host: showAdView(0)")) << "no banner over the result";
        screen->addChild(result);
        if (c.callbackBefore) result->addCallBackFuncToQiQiu([&] { ++calls; });
        result->initLayer(c.kind);
        if (!c.callbackBefore) result->addCallBackFuncToQiQiu([&] { ++calls; });

        EXPECT_EQ(node("Sprite_Tab")->isVisible(), c.barVisible);
        EXPECT_FALSE(node("Button_Redo")->isVisible());
        EXPECT_TRUE(hasChild(result, [](engine::Node* n) {
            return dynamic_cast<engine::ParticleSystem*>(n) != nullptr;
        }));
        const float balloonStart = node("qiqiu_1")->getPosition().y;
        const std::int64_t built = engine::Clock::nowMilliseconds();
        auto stepTo = [&](std::int64_t ms) {
            driver.stepUntil([&] { return engine::Clock::nowMilliseconds() - built >= ms; }, 5.0);
        };
        stepTo(2117);
        EXPECT_EQ(node("word_1"), nullptr);
        EXPECT_EQ(node("word_2"), nullptr);
        EXPECT_GT(node("qiqiu_2")->getPosition().y, balloonStart);
        // 2983 and 3017 lie 17 ms before and after the 3 s mark.
        stepTo(2983);
        EXPECT_EQ(calls, 0);
        stepTo(3017);
        EXPECT_EQ(calls, c.callbacksAt3017);
        driver.stepSeconds(2.0);
        EXPECT_EQ(calls, c.callbacksAt3017) << "once";
        // Takes this round's nodes out of the scene, so the next lookup by name finds those of the
        // new result.
        result->removeFromParent();
    }
}

TEST_F(UIResultTest, RateUsComesOnAboutHalfThePhotoEndingsNeverOnBalloonsNorAfterRating) {
    struct Case {
        int kind;
        bool rated;
        int low, high;
    };
    // About 50 dialogs are expected from 100 unrated photo endings; 25 to 75 is five standard
    // deviations of 5 either way. For the other two cases both limits are 0, which demands that
    // none appears.
    for (const Case c : {Case{2, false, 25, 75}, Case{2, true, 0, 0}, Case{1, false, 0, 0}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.rated ? " rated" : ""));
        QFGameUtils::initRandomSeed();
        QFGameDatas::getInstance()->setIsRateUs(c.rated);
        std::vector<UIResult*> results;
        for (int i = 0; i < 100; ++i)
            results.push_back(addResult(c.kind));
        // 1.95 s and then 0.1 s more bracket the 2 s mark.
        driver.stepSeconds(1.95);
        EXPECT_EQ(rateUsDialogs(), 0) << "not before 2 s";
        driver.stepSeconds(0.1);
        const int dialogs = rateUsDialogs();
        EXPECT_GE(dialogs, c.low);
        EXPECT_LE(dialogs, c.high);
        // Clears results and dialogs together, so the next case counts from zero.
        screen->removeAllChildren();
    }
}

TEST_F(UIResultTest, StickersLandUnderTheFingerOnAMovedPanelAndRedoTakesTheNewestFirst) {
    QFGameDatas::getInstance()->setIsRateUs(true);  // no dialog over the picture
    UIResult* result = addResult(2);
    engine::Node* panel = node("Panel_Draw");
    ASSERT_NE(panel, nullptr);
    // Moves the panel so that its own coordinates and world coordinates part. A sticker put at the
    // raw touch point would then miss the finger.
    panel->setPosition(100.0f, 150.0f);

    // The tap lands, but until setSignIndex() is called it must leave neither a sticker nor a
    // sound.
    ASSERT_TRUE(driver.tap(engine::Vec2{300.0f, 500.0f}));
    EXPECT_EQ(node("Result_Sign"), nullptr) << "no sticker chosen yet";
    EXPECT_EQ(played("btn_click"), 0);

    result->setSignIndex(7);
    const std::vector<engine::Vec2> taps = {{300.0f, 500.0f}, {420.0f, 700.0f}, {160.0f, 820.0f}};
    for (const engine::Vec2& at : taps)
        ASSERT_TRUE(driver.tap(at));
    driver.stepSeconds(0.7);  // their squash is over
    std::vector<engine::ImageView*> placed;
    for (engine::Node* child : panel->getChildren())
        if (child->getName() == "Result_Sign")
            placed.push_back(dynamic_cast<engine::ImageView*>(child));
    ASSERT_EQ(placed.size(), taps.size());
    // Frames are compared by pointer, as the cache returns one object for a name.
    const engine::SpriteFrame* seven =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("tietu_7.png");
    ASSERT_NE(seven, nullptr);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const engine::Vec2 centre = testing_support::TestDriver::worldCentre(placed[i]);
        EXPECT_NEAR(centre.x, taps[i].x, 1.0f) << i;
        EXPECT_NEAR(centre.y, taps[i].y, 1.0f) << i;
        EXPECT_EQ(placed[i]->getPicture().getFrame(), seven);
    }
    ASSERT_TRUE(node("Button_Redo")->isVisible());

    // The test comes before the decrement, so `left` is 2, 1 and 0 in the body: the number of
    // stickers that must remain after this press.
    for (std::size_t left = taps.size(); left-- > 0;) {
        ASSERT_TRUE(driver.tap("Button_Redo"));
        driver.stepSeconds(0.7);
        std::vector<engine::Node*> still;
        for (engine::Node* child : panel->getChildren())
            if (child->getName() == "Result_Sign") still.push_back(child);
        ASSERT_EQ(still.size(), left);
        // Only the survivors are compared, in the order of placing; the entry of `placed` just
        // taken back is not touched.
        for (std::size_t i = 0; i < left; ++i)
            EXPECT_EQ(still[i], placed[i]) << "the newest went first";
    }
    // The button shows only while there is a sticker to take back.
    EXPECT_FALSE(node("Button_Redo")->isVisible());
}

}  // namespace
