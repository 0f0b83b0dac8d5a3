#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A find-the-difference picture pair ("diff_group") with its grid size.
class miniObjDiffGroupInfo : public engine::Ref {
public:
    static miniObjDiffGroupInfo* create() {
        return engine::autoreleased(new miniObjDiffGroupInfo());
    }

    std::int16_t level = 0;
    std::int16_t cols = 0;
    std::int16_t rows = 0;
    std::string imgA;
    std::string imgB;

private:
    miniObjDiffGroupInfo() = default;
};
