/*
 * Drives the stage selection screen through the root controller, with the patient's progress
 * written into the shared game data beforehand. The first tests set an unlock and a play index,
 * open the screen and compare pictures, badges, touch and blinking with them. Others leave the
 * screen by a stage, by the back key or by its button, and check which screen follows. The last
 * ones open it with the notice flag set and follow the card on the clock that open() starts. Data
 * has to be in place before open(), since the tests inspect the screen it builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/QFCatalogue.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "screens/UIRoleNotice.h"
#include "screens/UISelStage.h"
#include "support/GameScreenFixture.h"

namespace {

class UISelStageTest : public testing_support::GameScreenFixture {
protected:
    // A skip in the base SetUp ends only that function, so IsSkipped has to be asked here before
    // the game data is touched. Resource index 0 then selects the patient whose progress the tests
    // write.
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        QFCatalogue::getRoleItemInfoDatas();
        QFGameShared::getInstance()->setRoleResPath(0);
    }
    // Role 1 is the patient shown for resource index 0; index 6 in the bad-save test finds no
    // patient at all.
    QFCuravelRoleInfo* patient() const { return QFGameShared::getInstance()->getRoleInfoByID(1); }
    // Sets the notice flag before the screen is built and takes the time just after it. The result
    // is null when the current screen is not a UISelStage, which callers assert on.
    UISelStage* open(bool notice) {
        QFGameShared::getInstance()->setIsShowRoleNotice(notice);
        root->execute(ExecuteSelStage, nullptr);
        built = engine::Clock::nowMilliseconds();
        return dynamic_cast<UISelStage*>(root->getCurrentScreen());
    }
    // The time is counted from open(), not from the previous step, so successive calls must use
    // rising values. 20 s is the limit for the wait.
    void stepTo(std::int64_t ms) {
        driver.stepUntil([&] { return engine::Clock::nowMilliseconds() - built >= ms; }, 20.0);
    }
    engine::ImageView* stage(int n) const {
        return driver.find<engine::ImageView>("select_stage_" + std::to_string(n));
    }
    // Compares the sprite's frame with the one the cache holds under that name. A null node, or
    // one that is not a Sprite, counts as not showing it.
    static bool shows(engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() ==
                             engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }
    // Looks only at direct children of the current screen, and gives null both when no card is up
    // and when another screen is current.
    UIRoleNotice* notice() const {
        UISelStage* stages = dynamic_cast<UISelStage*>(root->getCurrentScreen());
        if (!stages) return nullptr;
        for (engine::Node* child : stages->getChildren())
            if (auto* found = dynamic_cast<UIRoleNotice*>(child)) return found;
        return nullptr;
    }

    // Clock time in milliseconds at which open() last finished; stepTo measures from it.
    std::int64_t built = 0;
};

// Each stage's look: on or plain picture, badge (1 next, 2 open, 3 locked),
// touch, and which one blinks.
TEST_F(UISelStageTest, StagesOpenOneAfterAnother) {
    struct Case {
        int unlock, play;
        const char* looks;  // per stage: N next (blinks), O open, L locked, P plain but open
    };
    // The unlock index counts from 0 and names the last finished stage: with 2, stages 1 to 3 are
    // open, stage 4 is next and the rest are locked. With 6 all seven are finished, and the play
    // index picks the blinking one instead, so 3 gives stage 4.
    for (const Case& c : {Case{-1, 0, "NLLLLLL"}, Case{2, 0, "OOONLLL"}, Case{5, 0, "OOOOOON"},
                          Case{6, 0, "NPPPPPP"}, Case{6, 3, "PPPNPPP"}}) {
        SCOPED_TRACE("U " + std::to_string(c.unlock) + " P " + std::to_string(c.play));
        patient()->setunLockIndex(c.unlock);
        patient()->setplayIndex(c.play);
        ASSERT_NE(open(false), nullptr);
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE("stage " + std::to_string(n));
            const char look = c.looks[n - 1];
            engine::ImageView* image = stage(n);
            ASSERT_NE(image, nullptr);
            const bool on = look == 'N' || look == 'O';
            EXPECT_EQ(image->getPicture().getName(),
                      "select_stage_" + std::to_string(n) + (on ? "_on.png" : ".png"));
            EXPECT_EQ(image->isTouchEnabled(), look != 'L');
            // O and P share badge 2; they differ only in the picture, which has the "_on" ending
            // for O.
            const int badge = look == 'N' ? 1 : (look == 'L' ? 3 : 2);
            engine::Node* badgeNode = image->getChildByName("select_level_bg");
            EXPECT_TRUE(shows(badgeNode, "select_level_" + std::to_string(badge) + ".png"));
            // Blinking is recognised by a running action on the image, so any other action on a
            // resting stage would fail here.
            EXPECT_EQ(image->getNumberOfRunningActions() > 0, look == 'N') << "blinking";
            // The stage number inside the badge is checked only while a stage is left to unlock,
            // so not for the two cases with index 6.
            if (c.unlock <= 5) {
                EXPECT_TRUE(shows(badgeNode->getChildByName("select_leve"),
                                  "select_leve_" + std::to_string(n) + ".png"));
            }
        }
    }
    // A locked stage does not answer.
    patient()->setunLockIndex(-1);
    ASSERT_NE(open(false), nullptr);
    // Stages are numbered from 1 here, so 0 stands out from any stage that a tap could have
    // started.
    QFGameShared::getInstance()->setCurStageIndex(0);
    ASSERT_TRUE(driver.tap("select_stage_3"));
    // Longer than the roughly 0.6 s that an accepted tap needs to reach the game, so a late start
    // would show.
    driver.stepSeconds(1.0);
    EXPECT_EQ(QFGameShared::getInstance()->getCurStageIndex(), 0);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSelStage);
}

TEST_F(UISelStageTest, AnUnknownPatientOrABadSaveShowsSomethingPlayable) {
    struct Case {
        int resIndex, unlock, play;
        int shownUnlock, shownPlay;
    };
    // Without a patient the screen falls back to -1 and 0, whatever was stored. Otherwise values
    // are clamped: unlock -5 becomes -1, 9 becomes 6, play 12 becomes 6 and -3 becomes 0.
    for (const Case& c : {Case{6, 3, 3, -1, 0}, Case{0, -5, 0, -1, 0}, Case{0, 9, 12, 6, 6},
                          Case{0, 2, -3, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.resIndex) + ": " + std::to_string(c.unlock) + ", " +
                     std::to_string(c.play));
        patient()->setunLockIndex(c.unlock);
        patient()->setplayIndex(c.play);
        QFGameShared::getInstance()->setRoleResPath(c.resIndex);
        // Cleared per case, so that the warning from the case without a patient is not found again
        // in the later ones.
        logLines.clear();
        UISelStage* stages = open(false);
        ASSERT_NE(stages, nullptr);
        EXPECT_EQ(stages->getShownUnlockIndex(), c.shownUnlock);
        EXPECT_EQ(stages->getShownPlayIndex(), c.shownPlay);
        EXPECT_TRUE(stage(1)->isTouchEnabled()) << "stage 1 is always open";
        EXPECT_EQ(loggedContaining("UISelStage: no patient"), c.resIndex == 6);
    }
}

TEST_F(UISelStageTest, AStageStartsTheOperationAndNothingElseGoes) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(driver.tap("select_stage_1"));
    // The start is under way but not finished after these frames, which is the moment when the
    // back key and btn_back must be ignored.
    driver.stepFrames(6);
    driver.pressBack();
    ASSERT_TRUE(driver.tap("btn_back"));
    driver.stepFrames(2);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSelStage) << "back and btn_back do nothing now";
    driver.stepSeconds(0.6);
    EXPECT_EQ(QFGameShared::getInstance()->getCurStageIndex(), 1);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteGame);

    // About three starts in ten show an interstitial.
    logLines.clear();
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(open(false), nullptr);
        ASSERT_TRUE(driver.tap("select_stage_1"));
        // Lets the start run through before the next round opens the selection again.
        driver.stepSeconds(0.65);
    }
    const int shown = countLogged("show intAd");
    // At three in ten, 100 starts give about 30 with a spread of about 4.6, so 15 and 45 lie over
    // three spreads away and chance hardly ever fails the test.
    EXPECT_GE(shown, 15);
    EXPECT_LE(shown, 45);
}

TEST_F(UISelStageTest, BackAndTheBackButtonGoToTheHall) {
    for (const bool key : {true, false}) {
        ASSERT_NE(open(false), nullptr);
        if (key)
            driver.pressBack();
        else
            ASSERT_TRUE(driver.tap("btn_back"));
        driver.stepFrames(1);
        EXPECT_EQ(root->getCurrentScreenId(), ExecuteHall) << key;
    }
}

TEST_F(UISelStageTest, TheNoticeIntroducesTheChosenPatientOnce) {
    ASSERT_NE(open(true), nullptr);
    UIRoleNotice* card = notice();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), UISelStage::kNoticeZOrder);
    engine::Node* kuang = driver.find("Sprite_RoleKuang");
    const engine::Vec2 rest = kuang->getPosition();
    // The times lie just before and after the turning points: the card rests until 1.5 s, is in
    // the middle by 2 s and leaves at 5 s. The 17 ms margin is about one frame at 60 fps.
    stepTo(1483);
    EXPECT_EQ(kuang->getPosition(), rest);
    stepTo(2017);
    EXPECT_EQ(kuang->getPosition(), engine::Vec2(640.0f, 480.0f));
    stepTo(4983);
    EXPECT_EQ(kuang->getPosition(), engine::Vec2(640.0f, 480.0f));
    // The flag stays set while the card is up and is cleared when it goes by itself, so a card cut
    // short is shown again.
    EXPECT_TRUE(QFGameShared::getInstance()->getIsShowRoleNotice());
    stepTo(5117);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_FALSE(QFGameShared::getInstance()->getIsShowRoleNotice());

    // Coming back from a treatment: no notice.
    root->execute(ExecuteSelStage, nullptr);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(UISelStageTest, TheBackKeyTakesOnlyTheNoticeAway) {
    ASSERT_NE(open(true), nullptr);
    stepTo(2500);
    ASSERT_NE(notice(), nullptr);
    // The first press is used up by the card and leaves the flag set; the second one reaches the
    // screen and leads to the hall.
    driver.pressBack();
    driver.stepFrames(1);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSelStage);
    EXPECT_TRUE(QFGameShared::getInstance()->getIsShowRoleNotice()) << "introduced next time";
    driver.pressBack();
    driver.stepFrames(1);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteHall);
}

TEST_F(UISelStageTest, TheNoticeShowsThePatientsPortraitAndWords) {
    QFGameShared::getInstance()->setRoleResPath(3);
    ASSERT_NE(open(true), nullptr);
    auto* portrait = driver.find<engine::Layout>("Panel_Role");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getBackGroundImage().getName(), "ImgRes/RoleNotice/rwsm_gw.png");
    engine::Node* words = driver.find("Panel_Word");
    // The label is looked for by type among the siblings of Panel_Word. Without this flag a
    // missing label would skip every check in the loop and pass.
    bool labelled = false;
    for (engine::Node* child : words->getParent()->getChildren())
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) {
            labelled = true;
            EXPECT_NE(label->getString().find("Gloop"), std::string::npos);
            EXPECT_FLOAT_EQ(label->getRotation(), -5.0f);
            EXPECT_FLOAT_EQ(label->getMaxLineWidth(), words->getContentSize().width);
        }
    EXPECT_TRUE(labelled);
}

}  // namespace
