#pragma once

#include "engine/base/Ref.h"

// One sticker of the result photo.
class QFSignProp : public engine::Ref {
public:
    static QFSignProp* create(int signId, int isUnLock);

    int signId = 0;
    int isUnLock = 0;  // 1 unlocked, 0 locked

private:
    QFSignProp() = default;
};
