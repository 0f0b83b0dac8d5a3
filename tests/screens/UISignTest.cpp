/*
 * Opens the sticker picker the way a player does, from the button on the result screen, and then
 * buys, picks or closes. Lock state and gems come from the shared data, so tests change them
 * before the picker is built. Cells are found by their tag, the sticker number from 1, while the
 * stored sticker data is indexed from 0. A locked cell takes the touch itself and buys; an
 * unlocked one passes it to its button, which picks.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/QFGameShared.h"
#include "data/QFSignProp.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "screens/UIResult.h"
#include "screens/UISign.h"
#include "support/GameScreenFixture.h"

namespace {

class UISignTest : public testing_support::GameScreenFixture {
protected:
    // The photo ending with its sticker button pressed: the picker opens on
    // the result's parent.
    void openFromResult() {
        QFGameDatas::getInstance()->setIsRateUs(true);
        result = UIResult::create();
        ASSERT_NE(result, nullptr);
        screen->addChild(result);
        result->initLayer(2);
        driver.stepSeconds(2.5);
        ASSERT_TRUE(driver.tap("Button_Sign"));
        driver.stepSeconds(0.7);
        picker = findPicker();
        ASSERT_NE(picker, nullptr);
        driver.stepSeconds(1.0);  // in and settled
    }
    // Searches the screen's children afresh, so it also serves after the picker was closed or
    // opened again.
    UISign* findPicker() const {
        for (engine::Node* child : screen->getChildren())
            if (auto* sign = dynamic_cast<UISign*>(child)) return sign;
        return nullptr;
    }
    // The cell of sticker `number` (its tag).
    engine::Widget* cell(int number) const {
        auto* list = driver.find<engine::ScrollView>("ScrollList");
        if (!list) return nullptr;
        for (engine::Node* child : list->getInnerContainer()->getChildren())
            if (child->getTag() == number) return dynamic_cast<engine::Widget*>(child);
        return nullptr;
    }
    // Null when the cell is missing, which lets locked() ask about any number.
    engine::Widget* button(int number) const {
        engine::Widget* c = cell(number);
        return c ? dynamic_cast<engine::Widget*>(c->getChildByName("Button_Item")) : nullptr;
    }
    // The lock cover may stay in the tree, so its visibility decides. A missing cell or cover
    // reads as not locked.
    bool locked(int number) const {
        engine::Widget* b = button(number);
        engine::Node* lock = b ? b->getChildByName("Panel_Lock") : nullptr;
        return lock && lock->isVisible();
    }
    // Scrolls the cell into the window and taps it.
    bool tapCell(int number) {
        auto* list = driver.find<engine::ScrollView>("ScrollList");
        // The 45 stickers stand in 15 rows of three, and the integer division gives the row from 0
        // to 14. Sticker 12 is in row 3, so the list jumps to 3 / 14, about 21 percent.
        list->jumpToPercentVertical(static_cast<float>((number - 1) / 3) / 14.0f * 100.0f);
        driver.stepFrames(1);
        return driver.tap(testing_support::TestDriver::worldCentre(cell(number)));
    }

    UIResult* result = nullptr;
    // Set by openFromResult only. It is not updated when a test closes or reopens the picker; use
    // findPicker() there.
    UISign* picker = nullptr;
};

TEST_F(UISignTest, AFirstRunOffersFiveStickersAndLocksTheRest) {
    openFromResult();
    EXPECT_EQ(findPicker()->getLocalZOrder(), UIResult::kDialogZOrder);
    for (int n = 1; n <= 45; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(cell(n), nullptr);
        EXPECT_EQ(locked(n), n > 5);
        // Cell and button are never both touchable, so a tap on one place either buys or picks.
        EXPECT_EQ(cell(n)->isTouchEnabled(), n > 5) << "a locked cell takes the touch";
        EXPECT_EQ(button(n)->isTouchEnabled(), n <= 5);
    }
    EXPECT_EQ(cell(46), nullptr);
    EXPECT_EQ(driver.find("Panel_Item"), cell(1)) << "the template is gone, its clones stay";
}

TEST_F(UISignTest, BuyingCostsThirtyGemsSavesAtOnceAndDoesNotPick) {
    QFGameDatas::getInstance()->setGems(MyInt(30));
    openFromResult();
    ASSERT_TRUE(tapCell(12));
    driver.stepFrames(2);
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(locked(12));
    EXPECT_TRUE(button(12)->isTouchEnabled());
    EXPECT_FALSE(cell(12)->isTouchEnabled());
    EXPECT_EQ(trackedCount("unlock_sign"), 1);
    EXPECT_EQ(findPicker(), picker) << "still open: buying is not picking";
    // The purse is at 0 after the first purchase, so this tap must change nothing.
    ASSERT_TRUE(tapCell(13));
    driver.stepFrames(2);
    EXPECT_TRUE(locked(13)) << "no gems left";
    EXPECT_EQ(savedGems(), 0);
    // Sticker 12 is stored under id 11, one below its number.
    EXPECT_EQ(QFGameShared::getInstance()->getSignPropInfoById(11)->isUnLock, 1)
        << "\"sign_datas\" holds 11,1 after a fresh start";
}

TEST_F(UISignTest, TwentyNineGemsBuyNothing) {
    // One gem below the price; the test above covers the exact 30.
    QFGameDatas::getInstance()->setGems(MyInt(29));
    openFromResult();
    ASSERT_TRUE(tapCell(6));
    driver.stepFrames(2);
    EXPECT_EQ(gems(), 29);
    EXPECT_TRUE(locked(6));
    EXPECT_EQ(trackedCount("unlock_sign"), 0);
}

TEST_F(UISignTest, PickingAStickerClosesThePickerAndTheResultPlacesIt) {
    openFromResult();
    // Id 6 is sticker 7. The open picker was built with it locked, hence the removal and the
    // second opening.
    QFGameShared::getInstance()->getSignPropInfoById(6)->isUnLock = 1;
    findPicker()->removeFromParent();  // opened again with sticker 7 unlocked
    ASSERT_TRUE(driver.tap("Button_Sign"));
    driver.stepSeconds(1.5);
    ASSERT_NE(findPicker(), nullptr);
    ASSERT_TRUE(tapCell(7));
    ASSERT_TRUE(driver.stepUntil([&] { return findPicker() == nullptr; }, 2.0));
    // Picking only selects the sticker; this tap on the result is what places it.
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 600.0f}));
    auto* sticker = driver.find<engine::ImageView>("Result_Sign");
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getPicture().getName(), "tietu_7.png");
}

TEST_F(UISignTest, TheBackKeyAndTheCloseButtonCloseWithoutAPick) {
    openFromResult();
    driver.pressBack();
    ASSERT_TRUE(driver.stepUntil([&] { return findPicker() == nullptr; }, 1.0));
    EXPECT_EQ(driver.find("Result_Sign"), nullptr);
    ASSERT_TRUE(driver.tap("Button_Sign"));
    driver.stepSeconds(1.5);
    ASSERT_NE(findPicker(), nullptr);
    ASSERT_TRUE(driver.tap("Button_Close"));
    ASSERT_TRUE(driver.stepUntil([&] { return findPicker() == nullptr; }, 2.0));
    // The same tap that places a sticker after a pick, so finding none shows that closing left
    // nothing selected.
    ASSERT_TRUE(driver.tap(engine::Vec2{320.0f, 600.0f}));
    EXPECT_EQ(driver.find("Result_Sign"), nullptr) << "nothing selected";
}

}  // namespace
