#include <algorithm>

#include "OperationFixture.h"

namespace operation_test {
namespace {

constexpr int kDashu = 0, kGw = 3;

struct StitchCase {
    int patient;
    const char* path;
    int uses;             // stitches until the wound closes
    const char* picture;  // the wound's picture after each stitch but the last
};

class StitchTest : public OperationTest, public ::testing::WithParamInterface<StitchCase> {};

// Each stitch shows the wound a little more closed; the last one closes it,
// and only then does the ointment's redness show.
TEST_P(StitchTest, TheWoundClosesAfterItsStitches) {
    const StitchCase c = GetParam();
    ASSERT_NE(open(c.patient, 1), nullptr);
    ASSERT_TRUE(playUntilOffered("dj_zhen"));
    ASSERT_EQ(targets("dj_zhen").size(), 1u);
    engine::RefPtr<engine::Node> wound(targets("dj_zhen").front());
    engine::Node* ointment = game()->findTargetBaseNode("dj_yaogao");
    ASSERT_NE(ointment, nullptr);
    for (int use = 1; use < c.uses; ++use) {
        SCOPED_TRACE("stitch " + std::to_string(use));
        ASSERT_TRUE(player.playOnce());
        ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_zhen"); }, 10.0));
        ASSERT_NE(wound->getParent(), nullptr);
        const std::string picture = std::string(c.picture) + std::to_string(use) + ".png";
        EXPECT_NE(pictureOf(wound.get()).find(picture), std::string::npos)
            << pictureOf(wound.get());
        EXPECT_FALSE(ointment->isVisible());
    }
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return wound->getParent() == nullptr; }, 10.0));
    EXPECT_TRUE(ointment->isVisible());
    EXPECT_TRUE(driver.stepUntil([&] { return pulsing("dj_yaogao"); }, 10.0));
    EXPECT_TRUE(done("dj_zhen"));
}

INSTANTIATE_TEST_SUITE_P(
    Patients, StitchTest,
    ::testing::Values(StitchCase{0, "dashu", 5, "zdx_jp_sk_"}, StitchCase{1, "cs", 2, "zdx_cd_sk_"},
                      StitchCase{5, "rzr", 1, ""}, StitchCase{3, "gw", 2, "zdx_shuijin_sk_"}),
    [](const ::testing::TestParamInfo<StitchCase>& param) { return param.param.path; });

// The tweezers pull a splinter out, carry it to the plate that slides in,
// leave it there and only then come back.
TEST_F(OperationTest, TweezersPutTheSplinterIntoThePlate) {
    ASSERT_NE(open(kDashu, 1), nullptr);
    ASSERT_TRUE(playUntilOffered("dj_niezi"));
    auto* plate = driver.find<engine::Widget>("Img_Pan");
    ASSERT_NE(plate, nullptr);
    const size_t before = plate->getChildren().size();
    ASSERT_EQ(targets("dj_niezi").size(), 3u);
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return targets("dj_niezi").size() == 2; }, 5.0));
    // Flight to the plate (1 s) and a pause (0.5 s) before the way back.
    driver.stepSeconds(1.4);
    EXPECT_NE(game()->getDragProp(), nullptr);
    EXPECT_EQ(plate->getChildren().size(), before + 1);
    EXPECT_TRUE(driver.stepUntil([&] { return game()->getDragProp() == nullptr; }, 2.0));
    ASSERT_EQ(plate->getChildren().size(), before + 1);
    auto* splinter = dynamic_cast<engine::Sprite*>(plate->getChildren().back());
    ASSERT_NE(splinter, nullptr);
    const engine::Size size = plate->getContentSize();
    const engine::Vec2 at = splinter->getPosition();
    EXPECT_GE(at.x, size.width * 0.4f);
    EXPECT_LT(at.x, size.width * 0.4f + 50);
    EXPECT_GE(at.y, size.height * 0.55f);
    EXPECT_LT(at.y, size.height * 0.55f + 30);
    EXPECT_TRUE(driver.findShown("dj_niezi"));
}

// When page one of the bar is done it slides to page two with a page sound,
// and the splint is offered there.
TEST_F(OperationTest, TheBarTurnsToItsSecondPageOnce) {
    ASSERT_NE(open(kDashu, 2), nullptr);
    engine::Node* bar = driver.find("Panel_Prop");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(player.playUntil([&] { return bar->getPositionX() < 0; }, 200.0));
    EXPECT_EQ(played("sound_Page"), 1);
    for (const char* name : {"dj_xyy", "dj_qianzi", "dj_sbxg", "dj_yaogao"})
        EXPECT_TRUE(done(name)) << name;
    driver.stepSeconds(0.25 + 2 * testing_support::TestDriver::kFrame);
    EXPECT_FLOAT_EQ(bar->getPositionX(), -UIGame::kPageWidth);
    EXPECT_TRUE(driver.stepUntil([&] { return player.offeredPanel(); }, 3.0));
    ASSERT_NE(player.offeredPanel(), nullptr);
    EXPECT_EQ(player.offeredPanel()->getName(), "dj_jiaban");
    EXPECT_EQ(played("sound_Page"), 1);
}

// The splint stays on and offers the bandage at once; the bandage ends the
// stage one and a half seconds after it is on.
TEST_F(OperationTest, FinishingDressingsOfferTheNextAndEndTheStageLater) {
    ASSERT_NE(open(kDashu, 2), nullptr);
    ASSERT_TRUE(playUntilOffered("dj_jiaban"));
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return done("dj_jiaban"); }, 10.0));
    EXPECT_TRUE(pulsing("dj_jbbd"));
    EXPECT_EQ(game()->getDragProp(), nullptr);
    EXPECT_FALSE(driver.findShown("dj_jiaban")) << "the splint stays on the arm";
    driver.stepSeconds(3.0);
    EXPECT_EQ(results(), 0);

    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return done("dj_jbbd"); }, 10.0));
    driver.stepSeconds(1.45);
    EXPECT_EQ(results(), 0);
    driver.stepSeconds(0.06);
    EXPECT_EQ(results(), 1);
}

// The pressure gauge's column goes up and down twice (4.8 s), then the cuff
// comes off and the pliers are offered.
TEST_F(OperationTest, TheGaugeMeasuresForFourPointEightSeconds) {
    ASSERT_NE(open(kDashu, 2), nullptr);
    engine::RefPtr<engine::Node> cuff(targets("dj_xyy").front());
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return driver.find("spt_xyy"); }, 5.0));
    driver.stepSeconds(4.7);
    EXPECT_NE(driver.find("spt_xyy"), nullptr);
    ASSERT_NE(game()->getDragProp(), nullptr);
    EXPECT_FALSE(game()->getDragProp()->isVisible());
    driver.stepSeconds(0.15);
    EXPECT_EQ(driver.find("spt_xyy"), nullptr);
    EXPECT_EQ(cuff->getParent(), nullptr);
    EXPECT_TRUE(driver.stepUntil([&] { return pulsing("dj_qianzi"); }, 3.0));
    EXPECT_TRUE(done("dj_xyy"));
}

// A gauge animation that outlasts the gauge and the flight home: the gauge's end takes the cuff
// off itself, and the stage still ends.
TEST_F(OperationTest, AGaugeAnimationLongerThanTheGaugeStillEndsTheStage) {
    overrideLayout("UIFile/Animate/Animate_xyy.csb", [](rapidjson::Document& layout) {
        layout["timeline"]["duration"].SetInt(20 * 60);
    });
    ASSERT_NE(open(kDashu, 2), nullptr);
    engine::RefPtr<engine::Node> cuff(targets("dj_xyy").front());
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return pulsing("dj_qianzi"); }, 10.0));
    EXPECT_EQ(cuff->getParent(), nullptr);
    EXPECT_TRUE(player.playUntil([&] { return results() > 0; }, 200.0));
    EXPECT_EQ(results(), 1);
}

struct ShortBarCase {
    const char* name;
    int stage;
    const char* left;    // the panel the bar goes without
    const char* logged;  // what the screen notes on the way, or ""
};

class ShortBarTest : public OperationTest, public ::testing::WithParamInterface<ShortBarCase> {};

// Bars that lack an instrument the plan expects still end: a bar whose last
// instrument is the splint ends with it, and a wound that reveals the
// ointment's group when the bar has no ointment closes all the same.
TEST_P(ShortBarTest, TheStageStillEnds) {
    const ShortBarCase c = GetParam();
    overrideLayout("UIFile/Prop/UIProp_dashu_" + std::to_string(c.stage) + ".csb",
                   [&](rapidjson::Document& layout) {
                       rapidjson::Value* bar = layoutNodeNamed(layout["root"], "Panel_Prop");
                       ASSERT_NE(bar, nullptr);
                       rapidjson::Value& panels = (*bar)["children"];
                       for (auto it = panels.Begin(); it != panels.End(); ++it)
                           if (std::string((*it)["name"].GetString()) == c.left) {
                               panels.Erase(it);
                               return;
                           }
                       FAIL() << "no panel " << c.left;
                   });
    ASSERT_NE(open(kDashu, c.stage), nullptr);
    ASSERT_EQ(driver.find(c.left), nullptr);
    int moves = 0;
    EXPECT_TRUE(player.playUntil([&] { return results() > 0; }, 200.0, &moves))
        << "stuck after " << moves << " moves";
    driver.stepSeconds(2.0);
    EXPECT_EQ(results(), 1);
    if (*c.logged) {
        EXPECT_TRUE(loggedContaining(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, ShortBarTest,
                         ::testing::Values(ShortBarCase{"EndingWithTheSplint", 2, "dj_jbbd", ""},
                                           ShortBarCase{"WithoutTheOintment", 1, "dj_yaogao",
                                                        "no group of dj_yaogao to reveal"}),
                         [](const ::testing::TestParamInfo<ShortBarCase>& param) {
                             return param.param.name;
                         });

struct HammerCase {
    int patient;
    const char* path;
    size_t chips;
    size_t perBlow;
    int glassSounds;
};

class HammerTest : public OperationTest, public ::testing::WithParamInterface<HammerCase> {};

// The monster's crystal shards all jump off to the tray with one blow and a
// glass sound; other patients' chips go one per blow.
TEST_P(HammerTest, OneBlowKnocksOffItsChips) {
    const HammerCase c = GetParam();
    ASSERT_NE(open(c.patient, 1), nullptr);
    ASSERT_EQ(targets("dj_langtou").size(), c.chips);
    const std::vector<engine::Node*> before = game()->getChildren();
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return targets("dj_langtou").size() < c.chips; }, 5.0));
    EXPECT_EQ(targets("dj_langtou").size(), c.chips - c.perBlow);
    EXPECT_EQ(played("sound_boli"), c.glassSounds);
    // The knocked-off pieces land on the tray's place.
    std::vector<engine::Node*> flying;
    for (engine::Node* child : game()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        const bool helpCard =
            sprite && sprite->getTexture() &&
            sprite->getTexture()->getSourceName().find("help/") != std::string::npos;
        if (sprite && !helpCard && std::find(before.begin(), before.end(), child) == before.end())
            flying.push_back(child);
    }
    ASSERT_GE(flying.size(), c.perBlow);
    const engine::Vec2 tray = worldOf(driver.find("Panel_zdx_pos"));
    driver.stepSeconds(0.5);
    size_t landed = 0;
    for (engine::Node* piece : flying)
        landed += (worldOf(piece) - tray).length() < 1.0f;
    EXPECT_EQ(landed, c.perBlow);
}

INSTANTIATE_TEST_SUITE_P(Patients, HammerTest,
                         ::testing::Values(HammerCase{kGw, "gw", 4, 4, 1},
                                           HammerCase{kDashu, "dashu", 2, 1, 0}),
                         [](const ::testing::TestParamInfo<HammerCase>& param) {
                             return param.param.path;
                         });

}  // namespace
}  // namespace operation_test
