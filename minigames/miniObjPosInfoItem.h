#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

// One object of an air-jump layout group: where it stands and what it is.
class miniObjPosInfoItem : public engine::Ref {
public:
    static miniObjPosInfoItem* create() { return engine::autoreleased(new miniObjPosInfoItem()); }

    engine::Vec2 pos;
    std::int16_t type = 0;

private:
    miniObjPosInfoItem() = default;
};
