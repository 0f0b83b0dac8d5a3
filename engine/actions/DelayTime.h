#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Waits `duration` seconds and changes nothing (a pause inside a sequence).
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
