#pragma once

#include <string>

#include "engine/base/Ref.h"

// One patient of the catalogue ("Config/role.dat") with its stage progress.
class QFCuravelRoleInfo : public engine::Ref {
public:
    static QFCuravelRoleInfo* create();

    // Prepares a record with its defaults; always succeeds.
    virtual bool init();
    // 0-based index of the highest finished stage, -1 while none is.
    virtual int getunLockIndex() const { return _unLockIndex; }
    virtual void setunLockIndex(int index) { _unLockIndex = index; }
    // 0-based stage offered next once every stage is finished.
    virtual int getplayIndex() const { return _playIndex; }
    virtual void setplayIndex(int index) { _playIndex = index; }

    // Notes stage `stageNumber` (1 to 7) as finished: it is offered next (after
    // the last stage, the first), and unlocking only ever moves forward.
    void recordFinishedStage(int stageNumber);

    int role_id = 0;
    std::string res_name;  // base name of the patient's pictures and hall widget
    std::string info;
    std::string info_cn;

protected:
    QFCuravelRoleInfo() = default;

private:
    int _unLockIndex = -1;
    int _playIndex = 0;
};
