#include "OperationFixture.h"
#include "app/SceneManager.h"

namespace operation_test {
namespace {

constexpr int kDashu = 0, kGw = 3;

struct FaceCase {
    int patient;
    const char* path;
    const char* shutEyes;
    bool cryingEyes;  // the monster cries with its mouth only
};

class FaceTest : public OperationTest, public ::testing::WithParamInterface<FaceCase> {
protected:
    std::string frame(const char* part, int n) const {
        return std::string(GetParam().path) + "_" + part + "_" + std::to_string(n) + ".png";
    }
    bool face(int eyes, int mouth) const {
        return showsFrame("Sprite_Face", frame("eye", eyes)) &&
               showsFrame("Sprite_mouth", frame("mouth", mouth));
    }
    engine::Vec2 eyeball(int i) const {
        return driver.find("Img_Eyes_" + std::to_string(i))->getPosition();
    }
    bool eyeballsShown() const {
        return driver.find("Img_Eyes_0")->isVisible() && driver.find("Img_Eyes_1")->isVisible();
    }
};

// Waiting, the patient blinks every 3.3 s; picking up an instrument
// frightens them; the hammer at work makes them cry (with tears); when it is
// done they wait again, eyeballs back exactly where they rest.
TEST_P(FaceTest, BlinksFearsCriesAndCalmsDown) {
    const FaceCase c = GetParam();
    ASSERT_NE(open(c.patient, 1), nullptr);
    const engine::Vec2 rest[2] = {eyeball(0), eyeball(1)};
    EXPECT_TRUE(face(1, 1));
    EXPECT_TRUE(eyeballsShown());
    driver.stepSeconds(2.9);
    EXPECT_TRUE(face(1, 1));
    driver.stepSeconds(0.2);
    EXPECT_TRUE(showsFrame("Sprite_Face", c.shutEyes));
    EXPECT_FALSE(eyeballsShown());
    driver.stepSeconds(0.3);
    EXPECT_TRUE(face(1, 1));
    EXPECT_TRUE(eyeballsShown());

    ASSERT_TRUE(hold("dj_langtou"));
    EXPECT_TRUE(face(2, 2));
    EXPECT_FLOAT_EQ(eyeball(0).y, rest[0].y - 5);
    EXPECT_FLOAT_EQ(eyeball(1).y, rest[1].y - 5);
    moveFinger(fingerForTip(worldOf(targets("dj_langtou").front())));
    moveFinger(finger + engine::Vec2{1, 0}, 1);  // the copy is tested where it stands
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            return showsFrame("Sprite_mouth", frame("mouth", 3)) ||
                   showsFrame("Sprite_mouth", frame("mouth", 4));
        },
        3.0));
    bool mouths[2] = {}, eyes[2] = {};
    for (int step = 0; step < 6; ++step) {
        for (int n = 0; n < 2; ++n) {
            mouths[n] |= showsFrame("Sprite_mouth", frame("mouth", 3 + n));
            eyes[n] |= showsFrame("Sprite_Face", frame("eye", 3 + n));
        }
        EXPECT_TRUE(driver.find("Sprite_Tears_1")->isVisible());
        EXPECT_TRUE(driver.find("Sprite_Tears_2")->isVisible());
        driver.stepSeconds(0.06);
    }
    EXPECT_TRUE(mouths[0] && mouths[1]) << "the mouth wails in two frames";
    EXPECT_EQ(eyes[0] && eyes[1], c.cryingEyes);
    if (!c.cryingEyes) {
        EXPECT_TRUE(showsFrame("Sprite_Face", frame("eye", 2)));
    }
    lift();
    ASSERT_TRUE(driver.stepUntil([&] { return targets("dj_langtou").size() < 2; }, 5.0));
    driver.stepFrames(1);
    EXPECT_TRUE(face(1, 1));
    EXPECT_FALSE(driver.find("Sprite_Tears_1")->isVisible());
    // The tremble was a relative jump: nothing of it stays.
    driver.stepSeconds(0.5);
    EXPECT_EQ(eyeball(0), rest[0]);
    EXPECT_EQ(eyeball(1), rest[1]);
}

INSTANTIATE_TEST_SUITE_P(Patients, FaceTest,
                         ::testing::Values(FaceCase{kDashu, "dashu", "dashu_eye_5.png", true},
                                           FaceCase{kGw, "gw", "gw_eye_3.png", false}),
                         [](const ::testing::TestParamInfo<FaceCase>& param) {
                             return param.param.path;
                         });

// After the injection the patient sleeps for the rest of the stage: eyes
// shut, the sleep letters cycling every 0.8 s, and a picked-up instrument no
// longer frightens them.
TEST_F(OperationTest, TheInjectionPutsThePatientToSleepForGood) {
    ASSERT_NE(open(kDashu, 3), nullptr);
    ASSERT_TRUE(playUntilOffered("dj_zsq"));
    ASSERT_TRUE(player.playOnce());
    ASSERT_TRUE(driver.stepUntil([&] { return game()->isSleeping(); }, 5.0));
    ASSERT_TRUE(driver.stepUntil([&] { return driver.find("sprite_sleep_1"); }, 0.5));
    EXPECT_TRUE(showsFrame("Sprite_Face", "dashu_eye_5.png"));
    EXPECT_TRUE(showsFrame("Sprite_mouth", "dashu_mouth_2.png"));
    EXPECT_FALSE(driver.find("Img_Eyes_0")->isVisible());
    auto letter = [&] {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            if (driver.find("sprite_sleep_" + std::to_string(i))->isVisible()) shown = i;
        return shown;
    };
    ASSERT_TRUE(driver.stepUntil([&] { return letter() == 1; }, 1.0));
    driver.stepSeconds(0.1);
    for (int expected : {2, 3, 0, 1, 2}) {
        driver.stepSeconds(0.2);
        EXPECT_EQ(letter(), expected);
    }
    ASSERT_TRUE(driver.stepUntil([&] { return player.offeredPanel(); }, 10.0));
    ASSERT_TRUE(hold(player.offeredPanel()->getName()));
    EXPECT_TRUE(showsFrame("Sprite_Face", "dashu_eye_5.png"));
    driver.stepSeconds(4.0);
    EXPECT_TRUE(showsFrame("Sprite_Face", "dashu_eye_5.png")) << "no more blinking";
}

// The back key asks for the stage selection; the home button, once pressed
// (twice, quickly), bounces and then asks for the hall, once.
TEST_F(OperationTest, BackGoesToTheStagesAndHomeToTheHallOnce) {
    ASSERT_NE(open(kDashu, 1), nullptr);
    driver.pressBack();
    driver.stepFrames(2);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSelStage);

    ASSERT_NE(open(kDashu, 1), nullptr);
    ASSERT_TRUE(driver.tap("Button_Home"));
    driver.stepFrames(2);
    driver.tap("Button_Home");
    driver.stepSeconds(0.5);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteGame);
    ASSERT_TRUE(driver.stepUntil([&] { return root->getCurrentScreenId() == ExecuteHall; }, 0.3));
    BaseLayer* hall = root->getCurrentScreen();
    driver.stepSeconds(1.0);
    EXPECT_EQ(root->getCurrentScreen(), hall) << "the hall is asked for once";
}

// A lock cover on the operation screen's bar keeps its instrument grey and
// covered, and a tap on it does nothing: locks belong in close-up bars.
TEST_F(OperationTest, ALockedPanelIsGreyCoveredAndIgnoresTaps) {
    overrideLayout("UIFile/Prop/UIProp_dashu_1.csb", [](rapidjson::Document& layout) {
        rapidjson::Value* panel = layoutNodeNamed(layout["root"], "dj_niezi");
        ASSERT_NE(panel, nullptr);
        rapidjson::Document cover(&layout.GetAllocator());
        cover.Parse(R"({"kind": "Panel", "name": "Panel_Lock", "size": [140, 140],
                        "touchEnabled": true, "backgroundImage": {"frame": "prop_lock.png"}})");
        (*panel)["children"].PushBack(rapidjson::Value(cover, layout.GetAllocator()),
                                      layout.GetAllocator());
    });
    ASSERT_NE(open(kDashu, 1), nullptr);
    engine::Node* tweezers = driver.find("dj_niezi");
    ASSERT_NE(tweezers, nullptr);
    engine::Node* cover = testing_support::TestDriver::find(tweezers, "Panel_Lock");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    const engine::Color3B grey{125, 125, 125};
    EXPECT_EQ(testing_support::TestDriver::find(tweezers, "Panel_Pos")->getColor(), grey);
    ASSERT_TRUE(playUntilOffered("dj_niezi"));
    driver.stepSeconds(2.5);  // the last sparkles are gone
    const size_t childrenBefore = game()->getChildren().size();
    for (int tap = 0; tap < 2; ++tap) {
        driver.tap(testing_support::TestDriver::worldCentre(cover));
        driver.stepSeconds(1.0);
    }
    EXPECT_EQ(game()->getDragProp(), nullptr);
    EXPECT_EQ(targets("dj_niezi").size(), 3u);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(root->getCurrentScreen(), game());
    EXPECT_EQ(game()->getChildren().size(), childrenBefore);
}

struct LayoutCase {
    int patient;
    const char* path;
    float bedRise;  // on stage 2 against stage 1
};

class StageLayoutTest : public OperationTest, public ::testing::WithParamInterface<LayoutCase> {};

// The bed sits higher for the arm of stage 2 (the monster's more), and the
// patient lies undressed for the treatment.
TEST_P(StageLayoutTest, TheBedRisesOnStageTwoAndTheClothesStayOff) {
    const LayoutCase c = GetParam();
    float bedY[2] = {};
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_NE(open(c.patient, stage), nullptr);
        bedY[stage - 1] = driver.find("role_bed")->getPositionY();
        EXPECT_FALSE(driver.find("role_yifu")->isVisible()) << "stage " << stage;
    }
    EXPECT_FLOAT_EQ(bedY[1] - bedY[0], c.bedRise);
}

INSTANTIATE_TEST_SUITE_P(Patients, StageLayoutTest,
                         ::testing::Values(LayoutCase{kGw, "gw", 120},
                                           LayoutCase{kDashu, "dashu", 50},
                                           LayoutCase{5, "rzr", 50}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             return param.param.path;
                         });

}  // namespace
}  // namespace operation_test
