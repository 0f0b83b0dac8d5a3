/*
 * Creates patient records and advances their stage progress.
 */
#include "data/QFCuravelRoleInfo.h"

namespace {

constexpr int kLastStage = 7;

}  // namespace

QFCuravelRoleInfo* QFCuravelRoleInfo::create() {
    return engine::createWith(new QFCuravelRoleInfo(), &QFCuravelRoleInfo::init);
}

bool QFCuravelRoleInfo::init() {
    return true;
}

void QFCuravelRoleInfo::recordFinishedStage(int stageNumber) {
    // Finishing stage 3 offers index 3, the fourth stage, and raises a lower unlock index to 2.
    setplayIndex(stageNumber >= kLastStage ? 0 : stageNumber);
    if (getunLockIndex() < stageNumber - 1) setunLockIndex(stageNumber - 1);
}
