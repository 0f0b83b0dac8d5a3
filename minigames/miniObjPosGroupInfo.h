#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "minigames/miniObjPosInfoItem.h"

// An air-jump layout group ("pos_group"): its level, its length and its
// objects in file order.
class miniObjPosGroupInfo : public engine::Ref {
public:
    static miniObjPosGroupInfo* create() { return engine::autoreleased(new miniObjPosGroupInfo()); }

    std::int16_t level = 0;
    std::int16_t length = 0;
    engine::RefVector<miniObjPosInfoItem> posArray;

private:
    miniObjPosGroupInfo() = default;
};
