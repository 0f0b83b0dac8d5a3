#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A kind of fish ("fish_group"): depth, timing, speed, score and pictures,
// plus the spawning state the fishing game keeps on it while it runs.
class miniObjFishingInfo : public engine::Ref {
public:
    static miniObjFishingInfo* create() { return engine::autoreleased(new miniObjFishingInfo()); }

    std::int16_t level = 0;
    std::int16_t posY = 0;
    float addIntval = 0.0f;
    float showTime = 0.0f;
    std::int16_t score = 0;
    std::int16_t speed = 0;
    std::int16_t moveType = 0;
    std::string nmlImg;
    std::string capImg;

    float spawnCountdown = 0.0f;
    float spawnInterval = 0.0f;
    bool onScreen = false;

private:
    miniObjFishingInfo() = default;
};
