#include "OperationFixture.h"

namespace operation_test {
namespace {

struct Case {
    int patient;  // index in the patient table
    const char* path;
    int stage;
};

class PlayThroughTest : public OperationTest, public ::testing::WithParamInterface<Case> {};

// A child who only drags the pulsing instrument onto where the arrows point
// (and taps the X-ray's break when it asks) finishes every stage: one result,
// one game-over sound, the stage saved, and every file the screen asked for
// was there.
TEST_P(PlayThroughTest, DraggingTheOfferedInstrumentsEndsTheStage) {
    const Case c = GetParam();
    ASSERT_NE(open(c.patient, c.stage), nullptr);
    int moves = 0;
    EXPECT_TRUE(player.playUntil([&] { return results() > 0; }, 240.0, &moves))
        << "stuck after " << moves << " moves; log:\n"
        << joinedLog();
    driver.stepSeconds(2.0);
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(played("sound_GameOver"), 1);
    EXPECT_FALSE(loggedContaining("can't find file"));
    EXPECT_FALSE(loggedContaining("not found"));

    QFGameDatas::destroyInstance();  // what a fresh start reads back
    QFGameDatas::getInstance();
    const QFCuravelRoleInfo* role = QFGameShared::getInstance()->getRoleInfoByID(c.patient + 1);
    ASSERT_NE(role, nullptr);
    EXPECT_GE(role->getunLockIndex(), c.stage - 1);
    EXPECT_EQ(role->getplayIndex(), c.stage);
}

std::vector<Case> everyPatientStagesOneAndTwo() {
    std::vector<Case> cases;
    const char* paths[] = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    for (int patient = 0; patient < 6; ++patient)
        for (int stage = 1; stage <= 2; ++stage)
            cases.push_back({patient, paths[patient], stage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SixPatients, PlayThroughTest,
                         ::testing::ValuesIn(everyPatientStagesOneAndTwo()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.path) + "_stage" +
                                    std::to_string(param.param.stage);
                         });

}  // namespace
}  // namespace operation_test
