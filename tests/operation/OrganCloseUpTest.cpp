#include <cstdlib>

#include "OperationFixture.h"
#include "data/QFGameDatas.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "operation/DRGameSub.h"
#include "screens/UIXunWen.h"

namespace operation_test {
namespace {

// The organ close-ups of stages 3 to 7, reached by playing as a child does.
class OrganCloseUpTest : public OperationTest {
protected:
    DRGameSub* closeUp() const {
        if (UIGame* shown = game())
            for (engine::Node* child : shown->getChildren())
                if (auto* sub = dynamic_cast<DRGameSub*>(child)) return sub;
        return nullptr;
    }
    // Plays the main screen until the scalpel's close-up is open.
    void playToCloseUp(int patient, int stage) {
        ASSERT_NE(open(patient, stage), nullptr);
        ASSERT_TRUE(player.playUntil([&] { return closeUp() != nullptr; }, 120.0));
    }
    static unsigned loopOf(const std::string& sound) {
        unsigned id = 0;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents())
            if (event.kind == engine::AudioEvent::Kind::EffectPlay && event.loop &&
                event.path.find(sound) != std::string::npos)
                id = event.id;
        return id;
    }
    static bool stopped(unsigned id) {
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents())
            if ((event.kind == engine::AudioEvent::Kind::EffectStop && event.id == id) ||
                event.kind == engine::AudioEvent::Kind::EffectsStopAll)
                return true;
        return false;
    }
    int targetsOf(const std::string& instrument) const {
        engine::Node* group = game()->findTargetBaseNode(instrument);
        engine::Node* parent =
            group ? testing_support::TestDriver::find(group, "Panel_Parent") : nullptr;
        return parent ? static_cast<int>(parent->getChildren().size()) : -1;
    }
    // Presses the offered panel without moving: the monitor and the X-ray
    // open from a tap.
    void tapOffered() {
        engine::Widget* offered = nullptr;
        ASSERT_TRUE(driver.stepUntil([&] { return (offered = player.offeredPanel()); }, 10));
        ASSERT_TRUE(driver.tap(testing_support::TestDriver::worldCentre(offered)));
    }
};

// Every close-up drawn with its first instrument on offer; with
// DOCTOR_PICTURES set the frames are saved there as closeup_<path>_<stage>.png.
TEST_F(OrganCloseUpTest, EveryCloseUpDraws) {
    const char* folder = std::getenv("DOCTOR_PICTURES");
    const std::pair<int, int> shots[] = {{0, 3}, {1, 4}, {2, 5}, {4, 6}, {0, 7}, {3, 7}};
    const char* paths[] = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    for (const auto& [patient, stage] : shots) {
        SCOPED_TRACE(std::string(paths[patient]) + " stage " + std::to_string(stage));
        if (stage < 7)
            playToCloseUp(patient, stage);
        else
            ASSERT_NE(open(patient, stage), nullptr);
        ASSERT_NE(closeUp(), nullptr);
        driver.stepSeconds(1.0);
        testing_support::FrameImage frame = driver.renderFrame();
        EXPECT_GT(frame.countDistinctColours(), 200u);
        if (folder)
            frame.savePng(std::string(folder) + "/closeup_" + paths[patient] + "_" +
                          std::to_string(stage) + ".png");
    }
}

// The scalpel opens the heart over the sleeping patient; its backdrop takes
// the touch where the home button lies below; once the heart is treated the
// scalpel's cut is gone, the scalpel is back and the needle's wound shows.
TEST_F(OrganCloseUpTest, TheScalpelOpensTheHeartAboveEverythingAndClosesItsCut) {
    QFGameDatas::getInstance()->setPropLockStutas("Panel_Lock_dj_nei_zhen", true);
    playToCloseUp(0, 3);
    DRGameSub* heart = closeUp();
    EXPECT_EQ(heart->getLocalZOrder(), UIGame::kOrganZOrder);
    EXPECT_TRUE(game()->isSleeping());
    const int clicks = played("btn_click");
    ASSERT_TRUE(driver.tap(testing_support::TestDriver::worldCentre(driver.find("Button_Home"))));
    driver.stepSeconds(1.0);
    EXPECT_EQ(played("btn_click"), clicks);
    EXPECT_NE(game(), nullptr) << "the hall was not asked for";
    EXPECT_NE(closeUp(), nullptr);

    ASSERT_TRUE(player.playUntil([&] { return closeUp() == nullptr; }, 120.0));
    EXPECT_EQ(targetsOf("dj_shoushudao"), 0);
    EXPECT_TRUE(game()->findTargetBaseNode("dj_zhen")->isVisible());
    ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_zhen"); }, 5));
    EXPECT_TRUE(game()->getPropToNowPropStutas("dj_shoushudao"));
    EXPECT_EQ(game()->getDragProp(), nullptr);
}

// Backing out of the heart while its monitor traces: the close-up goes, its
// loop stops, the scalpel comes back with its cut still there, and the next
// cut opens the heart afresh — by the back key and by the close button.
TEST_F(OrganCloseUpTest, BackingOutOfTheHeartKeepsTheCutAndStopsTheMonitor) {
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "back key");
        playToCloseUp(0, 3);
        tapOffered();
        driver.stepSeconds(2.0);
        const unsigned loop = loopOf("sound_dj_tzq");
        ASSERT_NE(loop, 0u);
        if (closeButton)
            ASSERT_TRUE(driver.tap("Button_Close"));
        else
            driver.pressBack();
        driver.stepFrames(1);
        EXPECT_EQ(closeUp(), nullptr);
        EXPECT_TRUE(stopped(loop));
        ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_shoushudao"); }, 5));
        EXPECT_EQ(targetsOf("dj_shoushudao"), 1);
        EXPECT_FALSE(game()->getPropToNowPropStutas("dj_shoushudao"));
        ASSERT_TRUE(player.playUntil([&] { return closeUp() != nullptr; }, 30.0));
        EXPECT_TRUE(pulsing("dj_xty"));
    }
}

// The monitor takes 5.54 s from its opening to the next offer; the stomach
// X-ray 3.7 s and shows what this patient swallowed.
TEST_F(OrganCloseUpTest, TheMonitorAndTheStomachXrayTakeTheirTime) {
    playToCloseUp(0, 3);
    tapOffered();
    driver.stepSeconds(0.4 + 5.45);  // the squash, then the monitor
    EXPECT_FALSE(pulsing("dj_qianzi"));
    driver.stepSeconds(0.15);
    EXPECT_TRUE(pulsing("dj_qianzi"));
    EXPECT_FALSE(driver.find("sprite_xt"));

    playToCloseUp(1, 4);
    tapOffered();
    driver.stepSeconds(0.4 + 1.5);
    auto* swallowed = driver.find<engine::Sprite>("xg_sh");
    ASSERT_NE(swallowed, nullptr);
    ASSERT_NE(swallowed->getTexture(), nullptr);
    EXPECT_NE(swallowed->getTexture()->getSourceName().find("xg_sh_cs.png"), std::string::npos);
    driver.stepSeconds(3.7 - 1.5 - 0.1);
    EXPECT_FALSE(pulsing("dj_niezi"));
    driver.stepSeconds(0.15);
    EXPECT_TRUE(pulsing("dj_niezi"));
}

// A monitor without its trace frames still shows for as long and finishes;
// a close-up asked for a stage that has none is refused without harm.
TEST_F(OrganCloseUpTest, AMonitorWithoutItsTraceStillEndsAndAStageWithoutACloseUpIsRefused) {
    playToCloseUp(0, 3);
    tapOffered();
    // The monitor's layout has brought its sheet in; its trace goes before it plays.
    driver.stepSeconds(0.4 + 0.5);
    ASSERT_NE(driver.find("sprite_xt"), nullptr);
    for (int k = 1; k <= 8; ++k)
        engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("xt_" + std::to_string(k) +
                                                                        ".png");
    driver.stepSeconds(5.45 - 0.5);
    EXPECT_FALSE(pulsing("dj_qianzi"));
    driver.stepSeconds(0.15);
    EXPECT_TRUE(pulsing("dj_qianzi"));
    EXPECT_TRUE(loggedContaining("no trace"));

    for (const int stage : {0, 2, 8}) {
        DRGameSub* none = DRGameSub::create();
        ASSERT_NE(none, nullptr);
        game()->addChild(none, UIGame::kOrganZOrder);
        EXPECT_FALSE(none->initGameSub(stage));
        none->removeFromParentAndCleanup(true);
    }
    driver.stepFrames(2);
    EXPECT_TRUE(loggedContaining("no close-up for stage 2"));
}

// The foot's X-ray: one tap per break (the monster's foot has two), extra
// taps do nothing, and fast taps before the prompt stop the scan's loop.
TEST_F(OrganCloseUpTest, TheFootBonesTakeOneTapPerBreak) {
    for (const int patient : {0, 3}) {
        const int breaks = patient == 3 ? 2 : 3;
        SCOPED_TRACE(patient == 3 ? "monster" : "uncle");
        ASSERT_NE(open(patient, 7), nullptr);
        ASSERT_TRUE(player.playUntil([&] { return pulsing("dj_jiaoxg"); }, 60.0));
        ASSERT_TRUE(player.playOnce());
        ASSERT_TRUE(driver.stepUntil([&] { return driver.find("Panel_jiegu"); }, 5));
        driver.stepSeconds(0.3);
        const unsigned loop = loopOf("sound_dj_xguang");
        ASSERT_NE(loop, 0u);
        for (int tap = 1; tap < breaks; ++tap) {
            ASSERT_TRUE(driver.tap("Panel_jiegu"));
            driver.stepFrames(1);
        }
        EXPECT_TRUE(stopped(loop)) << "a tap before the prompt ends the scan";
        driver.stepSeconds(2.0);
        EXPECT_FALSE(game()->getDragProp() == nullptr && !driver.find("Panel_jiegu"))
            << "one break is still open";
        ASSERT_TRUE(driver.tap("Panel_jiegu"));
        driver.tap("Panel_jiegu");  // one too many: nothing more
        driver.stepSeconds(0.6);
        EXPECT_EQ(driver.find("Panel_jiegu"), nullptr);
        ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_yaogao"); }, 5));
    }
}

// The last stage's first back key reaches the foot close-up: the patient
// comes back dressed without the tray, the photo ends the stage and it is
// recorded.
TEST_F(OrganCloseUpTest, BackingOutOfTheFootStillEndsTheLastStageWithThePhoto) {
    ASSERT_NE(open(2, 7), nullptr);
    ASSERT_NE(closeUp(), nullptr);
    driver.pressBack();
    driver.stepSeconds(1.0);
    EXPECT_EQ(closeUp(), nullptr);
    ASSERT_EQ(results(), 1);
    EXPECT_EQ(result()->getKind(), 2);
    EXPECT_TRUE(driver.find("role_yifu")->isVisible());
    EXPECT_FALSE(driver.find("Prop_pan")->isVisible());
    EXPECT_FALSE(loggedContaining("no screen of id"));
    const QFCuravelRoleInfo* role = QFGameShared::getInstance()->getRoleInfoByID(3);
    ASSERT_NE(role, nullptr);
    EXPECT_GE(role->getunLockIndex(), 6);
    EXPECT_EQ(role->getplayIndex(), 0);
}

// The lock cover opens the unlock dialog: 399 gems buy nothing, 400 take the
// cover off, grey the panel, sparkle it white at its offer, and the key
// holds in the next run.
TEST_F(OrganCloseUpTest, TheLockCoverSellsTheInstrumentForFourHundredGems) {
    for (const int gems : {399, 400}) {
        SCOPED_TRACE(gems);
        QFGameDatas* datas = QFGameDatas::getInstance();
        datas->addGems(-datas->getGems().getNum());
        datas->addGems(gems);
        playToCloseUp(0, 3);
        ASSERT_TRUE(player.playUntil([&] { return pulsing("dj_nei_zhen"); }, 60.0));
        ASSERT_TRUE(player.playOnce());  // a tap on the cover
        ASSERT_TRUE(driver.stepUntil([&] { return driver.findShown("Button_Buy"); }, 2));
        driver.stepSeconds(1.0);
        const int sparkles = played("sound_effect2");
        ASSERT_TRUE(driver.tap("Button_Buy"));
        driver.stepSeconds(1.5);
        engine::Node* cover = testing_support::TestDriver::find(panel("dj_nei_zhen"), "Panel_Lock");
        if (gems < UIXunWen::kPrice) {
            EXPECT_NE(cover, nullptr);
            EXPECT_EQ(datas->getGems().getNum(), gems);
            EXPECT_EQ(played("sound_effect2"), sparkles);
            continue;
        }
        EXPECT_EQ(cover, nullptr);
        EXPECT_EQ(datas->getGems().getNum(), 0);
        EXPECT_GE(played("sound_effect2"), sparkles + 1);
        engine::Node* pos = testing_support::TestDriver::find(panel("dj_nei_zhen"), "Panel_Pos");
        EXPECT_EQ(pos->getColor().r, 255) << "offered already: white within one pulse";
        QFGameDatas::destroyInstance();
        EXPECT_TRUE(QFGameDatas::getInstance()->getPropLockStutas("Panel_Lock_dj_nei_zhen"));
    }
}

}  // namespace
}  // namespace operation_test
