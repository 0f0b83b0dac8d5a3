#pragma once

#include "engine/actions/ChangeAction.h"

namespace engine {

// Waits `duration` seconds and changes nothing (a pause inside a sequence).
class DelayTime final : public ChangeAction {
public:
    static DelayTime* create(float duration);

private:
    using ChangeAction::ChangeAction;
};

}  // namespace engine
