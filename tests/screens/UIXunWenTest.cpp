/*
 * Opens the dialog that offers a locked instrument and takes each way out of it: buying for gems,
 * closing, and winning or losing a mini game. The dialog gets the lock cover and a callback, and
 * the callback counts the unlocks. A purchase is written to the save under a key made from the
 * lock and its panel, while a win only calls the callback. The mini games live in a singleton that
 * outlasts the dialog, so it is destroyed after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "minigames/miniGameShared.h"
#include "screens/UIXunWen.h"
#include "support/GameScreenFixture.h"

namespace {

// The close-up's tool bar as far as the dialog sees it: the instrument's
// panel "dj_jgq" with its lock cover.
class UIXunWenTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        engine::Layout* panel = engine::Layout::create();
        // The name carries meaning: the saved lock is "Panel_Lock_dj_jgq", the cover's name joined
        // to this one, and the icon "hl_jgq.png" follows from it too.
        panel->setName("dj_jgq");
        panel->setPosition(500.0f, 150.0f);
        lock = engine::Layout::create();
        lock->setName("Panel_Lock");
        lock->setContentSize({100.0f, 100.0f});
        panel->addChild(lock);
        screen->addChild(panel);
    }
    // Goes first, while the screen and engine set up by the fixture still exist.
    void TearDown() override {
        miniGameShared::destroyInstance();
        GameScreenFixture::TearDown();
    }
    // The callback checks that it gets the same cover that was handed in, and counts, so that a
    // second call for one purchase would show.
    UIXunWen* openDialog() {
        dialog = UIXunWen::create();
        EXPECT_NE(dialog, nullptr);
        dialog->createInAnimate(lock, [this](engine::Widget* source, bool unlocked) {
            EXPECT_EQ(source, lock);
            EXPECT_TRUE(unlocked);
            ++unlocks;
        });
        screen->addChild(dialog);
        driver.stepSeconds(1.2);  // open and rebound
        return dialog;
    }
    // Compares addresses only and does not touch the dialog, so it can be asked after the dialog
    // has been deleted.
    bool dialogUp() const {
        for (engine::Node* child : screen->getChildren())
            if (child == dialog) return true;
        return false;
    }

    engine::Layout* lock = nullptr;
    UIXunWen* dialog = nullptr;
    // Calls of the unlock callback; the purchase test sets it back to 0 for each case.
    int unlocks = 0;
};

TEST_F(UIXunWenTest, BuyingTakesFourHundredGemsOnce) {
    struct Case {
        int purse;
        int presses;
        int left;
        int unlocks;
    };
    // 399 is one gem short and 400 exactly enough. With 800 the second press falls into the
    // close-out and must not be charged, so 400 stay.
    for (const Case& c : {Case{399, 1, 399, 0}, Case{400, 1, 0, 1}, Case{800, 2, 400, 1}}) {
        SCOPED_TRACE(c.purse);
        QFGameDatas* datas = QFGameDatas::getInstance();
        // Takes back the unlock that the previous case saved.
        datas->setPropLockStutas("Panel_Lock_dj_jgq", false);
        // Adds the difference, which may be negative, so the purse holds exactly c.purse: from 0
        // after the second case, 800 are added.
        datas->addGems(c.purse - gems());
        unlocks = 0;
        openDialog();
        const int clicks = trackedCount("click_buyProp");
        ASSERT_TRUE(driver.tap("Button_Buy"));
        driver.stepSeconds(0.7);  // the press, then (when bought) into the close-out
        if (c.presses == 2) {
            ASSERT_TRUE(driver.tap("Button_Buy"));
        }
        driver.stepSeconds(1.0);
        EXPECT_EQ(gems(), c.left);
        EXPECT_EQ(unlocks, c.unlocks);
        // One click is counted whether or not the gems suffice, and the second press in the
        // close-out adds none.
        EXPECT_EQ(trackedCount("click_buyProp"), clicks + 1);
        // This count runs on over the cases, so the case that buys nothing has to stay first.
        EXPECT_EQ(trackedCount("unlock_prop") > 0, c.unlocks > 0);
        EXPECT_EQ(dialogUp(), c.unlocks == 0) << "a purchase closes the dialog";
        if (c.unlocks) {
            // A new instance has to load its data again, so the checks below read what was saved
            // and not what was in memory.
            QFGameDatas::destroyInstance();
            EXPECT_TRUE(QFGameDatas::getInstance()->getPropLockStutas("Panel_Lock_dj_jgq"));
            EXPECT_EQ(QFGameDatas::getInstance()->getGems().getNum(), c.left);
        } else {
            // The dialog is still open when nothing was bought and would otherwise lie under the
            // next case's.
            dialog->removeFromParent();
        }
    }
}

TEST_F(UIXunWenTest, CloseAndTheBackKeyCloseIt) {
    for (const bool key : {false, true}) {
        openDialog();
        if (key)
            driver.pressBack();
        else
            ASSERT_TRUE(driver.tap("Button_Close"));
        // The dialog must hold on to the keys until it is gone; a press let through would raise
        // backKeys on the screen.
        driver.pressBack();  // during the close-out: still one close
        driver.stepSeconds(1.2);
        EXPECT_FALSE(dialogUp()) << key;
        EXPECT_EQ(screen->backKeys, 0) << "the keys were the dialog's";
        EXPECT_EQ(unlocks, 0);
    }
}

TEST_F(UIXunWenTest, WinningUnlocksForThisTreatmentOnly) {
    QFGameDatas* datas = QFGameDatas::getInstance();
    // Music and sound are set differently, so the games' sound flag can only be false if it was
    // taken from the sound switch.
    datas->setIsMusic(true);
    datas->setIsSound(false);
    openDialog();
    ASSERT_TRUE(driver.tap("Button_Win"));
    EXPECT_EQ(trackedCount("click_winProp"), 1) << "sent at the press";
    driver.stepSeconds(0.7);
    miniGameShared* games = miniGameShared::getInstance();
    EXPECT_FALSE(games->getIsSound()) << "the dialog's games follow the sound switch";
    ASSERT_NE(games->getUnlockIcon(), nullptr);
    EXPECT_EQ(games->getUnlockIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("hl_jgq.png"));
    EXPECT_NE(games->getGlobalLayer(), nullptr) << "the slot machine is open";

    // Reports the win directly instead of playing the slot machine. The dialog hides at once but
    // stays in the tree until the games close.
    dialog->miniGamesCallBack(1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(trackedCount("win_prop"), 1);
    EXPECT_FALSE(datas->getPropLockStutas("Panel_Lock_dj_jgq")) << "not saved";
    // The games close after the win: no loss, and no hidden dialog left.
    games->closeMiniGames();
    driver.stepFrames(1);
    EXPECT_EQ(trackedCount("failed_prop"), 0);
    EXPECT_FALSE(dialogUp());
    driver.pressBack();
    EXPECT_EQ(screen->backKeys, 1) << "the back key reaches the screen again";
}

TEST_F(UIXunWenTest, ALostGameLeavesTheDialogUsable) {
    openDialog();
    ASSERT_TRUE(driver.tap("Button_Win"));
    driver.stepSeconds(0.7);
    // Closing the games without a win before it is what counts as a loss.
    miniGameShared::getInstance()->closeMiniGames();
    EXPECT_EQ(trackedCount("failed_prop"), 1);
    driver.pressBack();  // only re-arms
    driver.stepSeconds(1.0);
    EXPECT_TRUE(dialogUp());
    // The price in full, to show that a purchase still goes through after the lost game.
    QFGameDatas::getInstance()->addGems(400);
    ASSERT_TRUE(driver.tap("Button_Buy"));
    driver.stepSeconds(1.5);
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(dialogUp());
}

TEST_F(UIXunWenTest, TheUnlockIconIsNamedAfterThePanel) {
    // A leading "dj_" is replaced by "hl_" and ".png" is added. A name without that prefix is kept
    // whole, so "ab" gives "hl_ab.png".
    for (const auto& [panel, frame] : std::vector<std::pair<std::string, std::string>>{
             {"dj_jgq", "hl_jgq.png"}, {"dj_", "hl_.png"}, {"ab", "hl_ab.png"}, {"", "hl_.png"}})
        EXPECT_EQ(UIXunWen::unlockIconFrame(panel), frame) << panel;
}

}  // namespace
