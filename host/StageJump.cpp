/*
 * Finds a patient by resource path and opens a stage by driving the shared game state. That state
 * turns an index into a path only for the patient currently chosen, so both lookups choose each
 * patient in turn and then put the earlier choice back. open() changes the choice for good.
 */
#include "host/StageJump.h"

#include "app/SceneManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"

namespace {
constexpr int kPatients = 6;
}

std::optional<int> StageJump::patientIndex(const std::string& path) {
    QFGameShared* shared = QFGameShared::getInstance();
    const int chosen = shared->getRoleResIndex();
    std::optional<int> found;
    // Stops at the first match, so the lowest index wins.
    for (int i = 0; i < kPatients && !found; ++i) {
        shared->setRoleResPath(i);
        if (shared->getRoleResPath() == path) found = i;
    }
    shared->setRoleResPath(chosen);  // only looked
    return found;
}

std::string StageJump::knownPaths() {
    QFGameShared* shared = QFGameShared::getInstance();
    const int chosen = shared->getRoleResIndex();
    std::string out;
    for (int i = 0; i < kPatients; ++i) {
        shared->setRoleResPath(i);
        out += (out.empty() ? "" : ", ") + shared->getRoleResPath();
    }
    shared->setRoleResPath(chosen);
    return out;
}

void StageJump::open(int patient, int stage) {
    QFGameShared* shared = QFGameShared::getInstance();
    // Patient and stage are set before the scene change is requested.
    shared->setRoleResPath(patient);
    shared->setCurStageIndex(stage);
    engine::log("doctor: opening stage %d of patient %s", stage, shared->getRoleResPath().c_str());
    SceneManager::getInstance()->execute(ExecuteGame, nullptr);
}
