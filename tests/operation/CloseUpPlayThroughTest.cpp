#include <set>

#include "OperationFixture.h"
#include "data/QFGameDatas.h"
#include "engine/audio/AudioEngine.h"
#include "screens/UIXunWen.h"

namespace operation_test {
namespace {

enum class Lock { Buy, Owned };

struct Case {
    int patient;  // index in the patient table
    const char* path;
    int stage;
    Lock lock;
};

// The locked instrument of each close-up bar (none on the foot's).
const char* lockedOn(int stage) {
    switch (stage) {
        case 3:
            return "dj_nei_zhen";
        case 4:
            return "dj_shuiguan";
        case 5:
            return "dj_jgq";
        case 6:
            return "dj_mozhang";
        default:
            return nullptr;
    }
}

class CloseUpPlayThroughTest : public OperationTest, public ::testing::WithParamInterface<Case> {
protected:
    // Loops started and not stopped (nothing counts after a stop-all).
    static std::set<unsigned> loopsPlaying() {
        std::set<unsigned> playing;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEvents()) {
            if (event.kind == engine::AudioEvent::Kind::EffectPlay && event.loop)
                playing.insert(event.id);
            if (event.kind == engine::AudioEvent::Kind::EffectStop) playing.erase(event.id);
            if (event.kind == engine::AudioEvent::Kind::EffectsStopAll) playing.clear();
        }
        return playing;
    }
};

// Stages 3 to 7 go inside: the scalpel opens the organ's close-up (the last
// stage is played in the foot's), the player treats it, buys the locked
// instrument or finds it already owned, and the stage ends once, with
// balloons on 3-6 and the photo on 7, its progress saved and no loop left
// playing.
TEST_P(CloseUpPlayThroughTest, TheCloseUpIsTreatedAndTheStageEnds) {
    const Case c = GetParam();
    QFGameDatas* datas = QFGameDatas::getInstance();
    const char* locked = lockedOn(c.stage);
    if (c.lock == Lock::Buy)
        datas->addGems(UIXunWen::kPrice);
    else if (locked)
        datas->setPropLockStutas(std::string("Panel_Lock_") + locked, true);
    const int gemsBefore = datas->getGems().getNum();
    ASSERT_NE(open(c.patient, c.stage), nullptr);
    int moves = 0;
    EXPECT_TRUE(player.playUntil([&] { return results() > 0; }, 400.0, &moves))
        << "stuck after " << moves << " moves; log:\n"
        << joinedLog();
    driver.stepSeconds(2.0);
    ASSERT_EQ(results(), 1);
    EXPECT_EQ(result()->getKind(), c.stage < 7 ? 1 : 2);
    EXPECT_EQ(played("sound_GameOver"), 1);
    EXPECT_TRUE(loopsPlaying().empty());
    EXPECT_FALSE(loggedContaining("can't find file"));
    EXPECT_FALSE(loggedContaining("not found"));
    const int paid = c.lock == Lock::Buy && locked ? UIXunWen::kPrice : 0;
    EXPECT_EQ(datas->getGems().getNum(), gemsBefore - paid);

    QFGameDatas::destroyInstance();  // what a fresh start reads back
    QFGameDatas::getInstance();
    if (locked) {
        EXPECT_TRUE(
            QFGameDatas::getInstance()->getPropLockStutas(std::string("Panel_Lock_") + locked));
    }
    const QFCuravelRoleInfo* role = QFGameShared::getInstance()->getRoleInfoByID(c.patient + 1);
    ASSERT_NE(role, nullptr);
    EXPECT_GE(role->getunLockIndex(), c.stage - 1);
    EXPECT_EQ(role->getplayIndex(), c.stage < 7 ? c.stage : 0);
}

std::vector<Case> everyPatientStagesThreeToSeven() {
    std::vector<Case> cases;
    const char* paths[] = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    for (int patient = 0; patient < 6; ++patient)
        for (int stage = 3; stage <= 7; ++stage)
            for (const Lock lock : {Lock::Buy, Lock::Owned})
                cases.push_back({patient, paths[patient], stage, lock});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SixPatients, CloseUpPlayThroughTest,
                         ::testing::ValuesIn(everyPatientStagesThreeToSeven()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.path) + "_stage" +
                                    std::to_string(param.param.stage) +
                                    (param.param.lock == Lock::Buy ? "_buying" : "_owned");
                         });

}  // namespace
}  // namespace operation_test
