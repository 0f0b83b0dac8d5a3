#include "OperationFixture.h"

namespace operation_test {
namespace {

// The uncle's first stage: the hammer (two chips), the tweezers (three
// splinters), the needle, the ointment.
constexpr int kDashu = 0;

// Only the offered instrument can be picked up; one that is done can be
// picked up again, but it flies straight back and treats nothing.
TEST_F(OperationTest, OnlyTheOfferedInstrumentTreatsAndAFinishedOneFliesBack) {
    ASSERT_NE(open(kDashu, 1), nullptr);
    EXPECT_TRUE(pulsing("dj_langtou"));
    EXPECT_FALSE(pulsing("dj_niezi"));

    // The tweezers wait their turn: a drag from their panel does nothing.
    const engine::Vec2 from = testing_support::TestDriver::worldCentre(driver.find("dj_niezi"));
    const engine::Vec2 splinter = worldOf(targets("dj_niezi").front());
    driver.touchDown(from);
    driver.stepFrames(1);
    for (int i = 1; i <= 8; ++i) {
        driver.touchMove(from + (splinter - from) * (i / 8.0f));
        driver.stepFrames(1);
    }
    driver.touchUp(splinter);
    driver.stepSeconds(3.0);
    EXPECT_EQ(game()->getDragProp(), nullptr);
    EXPECT_EQ(targets("dj_niezi").size(), 3u);
    EXPECT_TRUE(pulsing("dj_langtou"));

    ASSERT_TRUE(playUntilOffered("dj_niezi"));
    ASSERT_TRUE(done("dj_langtou"));
    // The hammer again, lifted over a splinter.
    ASSERT_TRUE(hold("dj_langtou"));
    moveFinger(fingerForTip(worldOf(targets("dj_niezi").front()) + engine::Vec2{0, 60}));
    lift();
    EXPECT_TRUE(driver.stepUntil([&] { return game()->getDragProp() == nullptr; }, 3.0));
    driver.stepSeconds(1.0);
    EXPECT_EQ(targets("dj_niezi").size(), 3u);
    EXPECT_TRUE(driver.findShown("dj_langtou"));
    EXPECT_TRUE(pulsing("dj_niezi"));
    EXPECT_TRUE(game()->isPropTouchEnabled());
    EXPECT_EQ(results(), 0);
}

// Where the finger goes with the instrument in hand.
struct DropCase {
    const char* name;
    // Where the tip goes from the first chip's centre, in chip sizes.
    float dx, dy;
    bool lift;
    bool appliedBeforeTheLift;
    bool appliedAfter;
};

class DropTest : public OperationTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, TheInstrumentWorksOnTheNearestChip) {
    const DropCase c = GetParam();
    ASSERT_NE(open(kDashu, 1), nullptr);
    const std::vector<engine::Node*> chips = targets("dj_langtou");
    ASSERT_EQ(chips.size(), 2u);
    engine::RefPtr<engine::Node> first(chips[0]);
    ASSERT_TRUE(hold("dj_langtou"));
    const engine::Size size = first->getContentSize();
    const engine::Vec2 tip =
        worldOf(first.get()) + engine::Vec2{c.dx * size.width, c.dy * size.height};
    // Up beside the bar, then across to the chip's height from the left.
    const engine::Vec2 tipNow =
        worldOf(testing_support::TestDriver::find(game()->getDragProp(), "Panel_Hit"));
    moveFinger(fingerForTip({tipNow.x, tip.y}));
    moveFinger(fingerForTip(tip));
    // The copy is tested where it stands when the finger moves on.
    moveFinger(finger + engine::Vec2{1, 0}, 1);
    driver.stepFrames(2);
    // Touches are off from the moment the instrument goes to work.
    EXPECT_EQ(!game()->isPropTouchEnabled(), c.appliedBeforeTheLift);
    if (c.lift) lift();
    driver.stepSeconds(3.0);
    EXPECT_EQ(first->getParent() == nullptr, c.appliedAfter)
        << "the chip nearest to where the instrument went is the one treated";
    EXPECT_EQ(targets("dj_langtou").size(), c.appliedAfter ? 1u : 2u);
    if (!c.lift) {
        EXPECT_NE(game()->getDragProp(), nullptr) << "still in hand";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         ::testing::Values(
                             // Lifted far from both chips: the nearer one still gets it.
                             DropCase{"LiftedFarAway", -3.5f, 1.5f, true, false, true},
                             // Crossing a chip's box with the finger down applies it at once.
                             DropCase{"CrossingTheChip", 0.2f, 0.2f, false, true, true},
                             // Just beside the box: nothing until the finger lifts.
                             DropCase{"JustShortNotLifted", -0.75f, 0.0f, false, false, false},
                             DropCase{"JustShortLifted", -0.75f, 0.0f, true, false, true}),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return param.param.name;
                         });

// An instrument whose group holds nothing to treat goes back to its panel
// when dropped, touches come back, and the stage still ends.
TEST_F(OperationTest, ADropWithNoTargetSendsTheCopyBackAndTheStageGoesOn) {
    overrideLayout("UIFile/RERirov/nidus_yaogao_dashu_1.csb", [](rapidjson::Document& layout) {
        rapidjson::Value* parent = layoutNodeNamed(layout["root"], "Panel_Parent");
        ASSERT_NE(parent, nullptr);
        (*parent)["children"].SetArray();
    });
    ASSERT_NE(open(kDashu, 1), nullptr);
    ASSERT_TRUE(playUntilOffered("dj_yaogao"));
    ASSERT_TRUE(hold("dj_yaogao"));
    moveFinger(finger + engine::Vec2{0, 200});
    lift();
    EXPECT_TRUE(loggedContaining("dj_yaogao has no target"));
    EXPECT_TRUE(driver.stepUntil([&] { return results() > 0; }, 5.0));
    EXPECT_EQ(game()->getDragProp(), nullptr);
    EXPECT_TRUE(game()->isPropTouchEnabled());
    EXPECT_TRUE(driver.findShown("dj_yaogao"));
    EXPECT_EQ(results(), 1);
}

// While an instrument is held its help card hangs from the top and arrows
// point at its targets; both go at the drop.
TEST_F(OperationTest, TheHelpCardAndTheArrowsShowOnlyWhileHeld) {
    ASSERT_NE(open(kDashu, 1), nullptr);
    auto helpCards = [&] {
        int count = 0;
        for (engine::Node* child : game()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                count += sprite->getTexture() &&
                         sprite->getTexture()->getSourceName().find("help/") != std::string::npos;
        return count;
    };
    engine::Node* arrows = driver.find("Panel_TiShi");
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(helpCards(), 0);
    EXPECT_TRUE(arrows->getChildren().empty());
    ASSERT_TRUE(hold("dj_langtou"));
    driver.stepSeconds(0.3);
    EXPECT_EQ(helpCards(), 1);
    size_t marked = 0;
    for (engine::Node* chip : targets("dj_langtou"))
        marked += chip->getChildByName("Img_jt") != nullptr;
    EXPECT_GT(marked, 0u);
    EXPECT_EQ(arrows->getChildren().size(), marked);
    // Each arrow stands where its marker is.
    for (engine::Node* chip : targets("dj_langtou")) {
        const engine::Vec2 place = worldOf(chip->getChildByName("Img_jt"));
        bool found = false;
        for (engine::Node* arrow : arrows->getChildren())
            found |= (worldOf(arrow) - place).length() < 0.5f;
        EXPECT_TRUE(found);
    }
    lift();
    EXPECT_TRUE(arrows->getChildren().empty());
    driver.stepSeconds(0.3);
    EXPECT_EQ(helpCards(), 0);
}

}  // namespace
}  // namespace operation_test
