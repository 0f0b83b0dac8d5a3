/*
 * Checks the title screen: what it shows on entry, the blinking patient, its buttons, the quit
 * dialog behind the back key and the mini-game call-back. Tests go in through enter() and then
 * step game time, because the screen animates in and presses take effect with a delay. Its
 * switches come from QFGameDatas, the corner from QFRecommendControl and the list of apps from
 * PublicData. Destroying QFGameDatas in the middle of a test stands for a relaunch, as the next
 * getInstance() has to read what was saved.
 */
#include "screens/UIHead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/PublicData.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "platform/QFQuitRecommend.h"
#include "platform/QFRecommendControl.h"
#include "platform/QFRecommendView.h"
#include "platform/UIPromote.h"
#include "support/GameScreenFixture.h"

namespace {

// The title screen on the compiled pack, entered as after the splash, with
// cross-promotion started offline.
class UIHeadTest : public testing_support::GameScreenFixture {
protected:
    // A skip in the base SetUp() returns only from there, so it is asked for again before anything
    // is built. The host is set before initRecommendInfos(), so the start already runs with it.
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        PublicData::getInstance()->initData();
        QFRecommendControl::getInstance()->setServerHost("");
        QFRecommendControl::getInstance()->initRecommendInfos("com.quillfen.doctor");
    }
    // Takes things down in the reverse order of SetUp(), with the base fixture last.
    void TearDown() override {
        QFRecommendControl::destroyInstance();
        PublicData::destroyInstance();
        GameScreenFixture::TearDown();
    }

    // Gives null when another screen came up. Running the command again builds the title anew, so
    // pointers into an earlier one must not be kept.
    UIHead* enter() {
        root->execute(ExecuteHead, nullptr);
        return dynamic_cast<UIHead*>(root->getCurrentScreen());
    }
    // False as well when the node is missing or is no Sprite, so a negative check should go with
    // one that proves the node exists.
    bool showsFrame(const char* node, const std::string& frame) const {
        auto* sprite = driver.find<engine::Sprite>(node);
        return sprite && sprite->isFrameDisplayed(
                             engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // Reads the switch by its normal picture, which is what the player sees, and not by the stored
    // setting.
    bool musicShows(const std::string& frame) const {
        auto* button = driver.find<engine::Button>("Button_Music");
        return button && button->getNormalPicture().getName() == frame;
    }
    bool musicPlaying() const { return QFSound::getInstance()->isPlaySound(); }
    // Looks for the dialog by type among the direct children of the current screen; null means
    // that none is open. Ask again after each closing instead of keeping the pointer.
    QFQuitRecommend* quitDialog() const {
        if (!root->getCurrentScreen()) return nullptr;
        for (engine::Node* child : root->getCurrentScreen()->getChildren())
            if (auto* dialog = dynamic_cast<QFQuitRecommend*>(child)) return dialog;
        return nullptr;
    }
};

// Two music settings times four version texts give eight entries. `free` is the expected outcome
// for each text: Button_Free shows and Sprite_Icon moves for 1.1.1 and 2.5, but not for 1.0.1 or
// for text that is no number. Both settings are made before enter(), as the title acts on them
// when it starts.
TEST_F(UIHeadTest, TheStartFollowsTheMusicSwitchAndThePromoteVersion) {
    struct Version {
        const char* text;
        bool free;
    };
    for (const bool music : {true, false})
        for (const Version& v : {Version{"1.1.1", true}, Version{"1.0.1", false},
                                 Version{"2.5", true}, Version{"abc", false}}) {
            SCOPED_TRACE(std::string(music ? "music on, " : "music off, ") + v.text);
            QFGameDatas::getInstance()->setIsMusic(music);
            QFGameDatas::getInstance()->setPromoteVersion(v.text);
            // Silences what the last round left playing, so musicPlaying() reports only what this
            // entry did.
            QFSound::getInstance()->stopSoundBackground();
            UIHead* title = enter();
            ASSERT_NE(title, nullptr);
            EXPECT_TRUE(musicShows(music ? "pt_btn_music_1.png" : "pt_btn_music_2.png"));
            EXPECT_EQ(musicPlaying(), music);
            engine::Node* free = driver.find("Button_Free");
            ASSERT_NE(free, nullptr);
            EXPECT_EQ(free->isVisible(), v.free);
            EXPECT_EQ(driver.find("Sprite_Icon")->getNumberOfRunningActions() > 0, v.free);
            // Play swells in once the title has landed and bounces for good.
            engine::Node* play = driver.find("Button_Play");
            EXPECT_FALSE(play->isVisible());
            driver.stepSeconds(0.86);
            EXPECT_TRUE(play->isVisible());
            // 0.86 + 0.64 = 1.5 s after entry. Button_Play keeps bouncing, so its scale gets a
            // tolerance of 0.1, while the title has come to rest and is held to 0.001.
            driver.stepSeconds(0.64);
            EXPECT_NEAR(play->getScale(), 1.0f, 0.1f);
            EXPECT_NEAR(driver.find("Sprite_Title")->getScale(), 1.0f, 1e-3);
            // The corner sits on the title.
            engine::Node* corner = QFRecommendControl::getInstance()->getView();
            EXPECT_EQ(corner->getParent(), title);
            EXPECT_EQ(corner->getLocalZOrder(), UIHead::kRecommendZOrder);
            EXPECT_TRUE(corner->isVisible());
        }
}

// The names of frames and nodes run crosswise: while role_face shows pt_eye_2.png it is the node
// pt_eye_1 that is visible. The change has happened by about 2.1 s and is undone again 0.3 s
// later.
TEST_F(UIHeadTest, ThePatientBlinks) {
    enter();
    driver.stepFrames(1);
    EXPECT_TRUE(showsFrame("role_face", "pt_eye_2.png"));
    EXPECT_TRUE(driver.find("pt_eye_1")->isVisible());
    driver.stepSeconds(2.1);
    EXPECT_TRUE(showsFrame("role_face", "pt_eye_1.png"));
    EXPECT_FALSE(driver.find("pt_eye_2")->isVisible());
    driver.stepSeconds(0.3);
    EXPECT_TRUE(showsFrame("role_face", "pt_eye_2.png"));
}

// One button changes both settings. They are read back right after the tap, with no further
// stepping, so saving must not be put off until the screen is left.
TEST_F(UIHeadTest, TheMusicSwitchTurnsMusicAndSoundTogetherAndIsSavedAtOnce) {
    enter();
    driver.stepSeconds(1.5);
    ASSERT_TRUE(driver.tap("Button_Music"));
    EXPECT_TRUE(musicShows("pt_btn_music_2.png"));
    EXPECT_FALSE(musicPlaying());
    QFGameDatas::destroyInstance();  // a relaunch reads the saved record
    EXPECT_FALSE(QFGameDatas::getInstance()->getIsMusic());
    EXPECT_FALSE(QFGameDatas::getInstance()->getIsSound());
    // Longer than the 0.55 to 0.65 s that a press of Button_Play takes to act. The title has lived
    // through the change of instance, so this second tap has to reach the new QFGameDatas.
    driver.stepSeconds(0.7);
    ASSERT_TRUE(driver.tap("Button_Music"));
    EXPECT_TRUE(musicShows("pt_btn_music_1.png"));
    EXPECT_TRUE(musicPlaying());
    QFGameDatas::destroyInstance();
    EXPECT_TRUE(QFGameDatas::getInstance()->getIsMusic());
    EXPECT_TRUE(QFGameDatas::getInstance()->getIsSound());
}

// Brackets the change of screen: still the title 0.55 s after the tap, gone at 0.65 s.
TEST_F(UIHeadTest, PlayGoesToTheHallAfterItsPressWithAnInterstitialAboutHalfTheTime) {
    enter();
    driver.stepSeconds(1.5);
    ASSERT_TRUE(driver.tap("Button_Play"));
    driver.stepSeconds(0.55);
    EXPECT_NE(dynamic_cast<UIHead*>(root->getCurrentScreen()), nullptr);
    driver.stepSeconds(0.1);
    EXPECT_EQ(dynamic_cast<UIHead*>(root->getCurrentScreen()), nullptr);

    // Taken here because the press above may already have logged an interstitial. At even odds 100
    // presses give 50 on average with a standard deviation of 5, so 35 to 65 is three deviations
    // either way and a fair draw rarely falls outside.
    const int before = countLogged("show intAd");
    for (int i = 0; i < 100; ++i) {
        enter();
        // Enough for a tap, as Button_Play is visible from 0.86 s on.
        driver.stepSeconds(1.0);
        ASSERT_TRUE(driver.tap("Button_Play"));
        driver.stepSeconds(0.65);
    }
    const int shown = countLogged("show intAd") - before;
    EXPECT_GE(shown, 35);
    EXPECT_LE(shown, 65);
}

TEST_F(UIHeadTest, RateOpensTheStorePageWithoutGems) {
    enter();
    driver.stepSeconds(1.5);
    ASSERT_TRUE(driver.tap("Button_Rate"));
    driver.stepSeconds(0.7);
    // The whole list is compared, so a second opening would fail as well as a wrong address.
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(),
              std::vector<std::string>{"market://details?id=com.quillfen.doctor"});
    EXPECT_EQ(gems(), 0);
}

// Opening the list hides the corner and turns its touch off, and closing undoes both. The badge
// ms_new_tip is visible at first and must be gone after the closing, once the apps are marked as
// installed.
TEST_F(UIHeadTest, FreeOpensOneListThatHidesTheCornerUntilItCloses) {
    enter();
    driver.stepSeconds(1.5);
    EXPECT_EQ(trackedCount("click_moregame"), 0);
    ASSERT_TRUE(driver.tap("Button_Free"));
    driver.tap("Button_Free");  // a double tap stacks no second list
    driver.stepSeconds(2.0);
    EXPECT_EQ(trackedCount("click_moregame"), 1);
    int lists = 0;
    // Counts by type among the direct children, so a stacked second list would give 2.
    for (engine::Node* child : root->getCurrentScreen()->getChildren())
        lists += dynamic_cast<UIPromote*>(child) != nullptr;
    EXPECT_EQ(lists, 1);
    QFRecommendView* corner = QFRecommendControl::getInstance()->getView();
    EXPECT_FALSE(corner->isVisible());
    EXPECT_FALSE(corner->isTouchEnabled());
    EXPECT_TRUE(driver.find("ms_new_tip")->isVisible());

    // Everything paid: the badge goes when the list closes, the corner comes back.
    for (const GamePublicData& app : PublicData::getInstance()->getData())
        QFGameDatas::getInstance()->setAppInstallStutas(app.Name_EN, true);
    ASSERT_TRUE(driver.tap("Button_Close"));
    driver.stepSeconds(0.6);
    EXPECT_FALSE(driver.find("ms_new_tip")->isVisible());
    EXPECT_TRUE(corner->isVisible());
    // The button that ignored the double tap has to answer again once the list is gone.
    EXPECT_TRUE(driver.find<engine::Widget>("Button_Free")->isTouchEnabled());
}

// While the dialog is open the root's key listener is disabled, and each way of closing must
// enable it again or the title would be deaf to the back key. The dialog is closed by key, then by
// Cancel, and the last one ends the game.
TEST_F(UIHeadTest, TheBackKeyOpensTheQuitDialogAndTheDialogGivesTheKeyBack) {
    enter();
    driver.stepSeconds(1.5);
    // Held by the root and not by the dialog, so one pointer serves for all the openings.
    engine::EventListenerKeyboard* keys = root->getKeyboard();
    driver.pressBack();
    ASSERT_NE(quitDialog(), nullptr);
    EXPECT_FALSE(keys->isEnabled());
    EXPECT_NE(dynamic_cast<UIHead*>(root->getCurrentScreen()), nullptr);
    driver.stepSeconds(0.3);
    driver.pressBack();  // closes it
    driver.stepSeconds(0.3);
    EXPECT_EQ(quitDialog(), nullptr);
    EXPECT_TRUE(keys->isEnabled());
    driver.pressBack();  // and the next one opens it again
    ASSERT_NE(quitDialog(), nullptr);

    // Try without a recommendation does nothing; Cancel closes; Exit ends.
    quitDialog()->onTryBtnClicked();
    EXPECT_TRUE(engine::OpenUrl::getOpenedUrls().empty());
    quitDialog()->onCancelBtnClicked();
    driver.stepSeconds(0.3);
    EXPECT_EQ(quitDialog(), nullptr);
    EXPECT_TRUE(keys->isEnabled());
    driver.pressBack();
    driver.stepSeconds(0.3);
    const engine::Size window = director->getWinSize();
    const engine::Size card = quitDialog()->getBackground()->getContentSize();
    // Exit is found by position. The card is centred, so its lower edge is at half the height left
    // over, and kButtonY counts from there: a window of 960 and a card of 400 would give 280 +
    // kButtonY.
    ASSERT_TRUE(driver.tap(engine::Vec2{
        window.width / 2, (window.height - card.height) / 2 + QFQuitRecommend::kButtonY}));
    driver.stepSeconds(0.4);
    EXPECT_TRUE(director->isEndRequested());
}

// A win is remembered until the next closing uses it up. The first -1 therefore only closes, and
// the second, with no win before it, counts as a loss.
TEST_F(UIHeadTest, AMiniGameWinPaysAndItsClosingIsNoLoss) {
    UIHead* title = enter();
    title->miniGamesCallBack(1);
    driver.stepSeconds(0.1);
    EXPECT_GE(gems(), 1);
    EXPECT_LE(gems(), 3);
    title->miniGamesCallBack(-1);
    EXPECT_EQ(trackedCount("mini_win"), 1);
    EXPECT_EQ(trackedCount("mini_failed"), 0);
    title->miniGamesCallBack(-1);  // a game lost, then closed
    EXPECT_EQ(trackedCount("mini_failed"), 1);
    EXPECT_TRUE(musicPlaying());
}

}  // namespace
