#include <cstdlib>

#include "OperationFixture.h"

namespace operation_test {
namespace {

// The operation screen of every patient, stages 1 and 2, drawn at the start
// and midway through the treatment (an instrument held over its target).
// With DOCTOR_PICTURES set to a folder the frames are saved there as
// op_<path>_<stage>_start.png and op_<path>_<stage>_mid.png.
TEST_F(OperationTest, EveryPatientsStagesOneAndTwoDrawAtTheStartAndMidway) {
    const char* folder = std::getenv("DOCTOR_PICTURES");
    const char* paths[] = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    for (int patient = 0; patient < 6; ++patient)
        for (int stage = 1; stage <= 2; ++stage) {
            SCOPED_TRACE(std::string(paths[patient]) + " stage " + std::to_string(stage));
            ASSERT_NE(open(patient, stage), nullptr);
            driver.stepSeconds(0.5);
            const std::string name =
                std::string("op_") + paths[patient] + "_" + std::to_string(stage);
            testing_support::FrameImage start = driver.renderFrame();
            EXPECT_GT(start.countDistinctColours(), 200u);
            // Midway: two instruments done, the third held over its target.
            ASSERT_TRUE(player.playOnce());
            ASSERT_TRUE(player.playOnce());
            driver.stepSeconds(2.0);
            engine::Widget* offered = nullptr;
            ASSERT_TRUE(driver.stepUntil([&] { return (offered = player.offeredPanel()); }, 10));
            const engine::Vec2 from = testing_support::TestDriver::worldCentre(offered);
            ASSERT_TRUE(driver.touchDown(from));
            driver.stepFrames(1);
            engine::Vec2 to = from;
            player.aimPoint(from, &to);
            const engine::Vec2 near = from + (to - from) * 0.8f;
            for (int i = 1; i <= 10; ++i) {
                driver.touchMove(from + (near - from) * (i / 10.0f));
                driver.stepFrames(1);
            }
            driver.stepFrames(20);
            testing_support::FrameImage mid = driver.renderFrame();
            EXPECT_GT(mid.countDistinctColours(), 200u);
            driver.touchUp(near);
            if (folder) {
                start.savePng(std::string(folder) + "/" + name + "_start.png");
                mid.savePng(std::string(folder) + "/" + name + "_mid.png");
            }
        }
}

}  // namespace
}  // namespace operation_test
