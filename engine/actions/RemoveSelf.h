#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Removes its node from its parent with clean-up, which stops the node's
// actions. Inside a sequence the instant steps right after it still run in
// the same frame; anything that takes time does not.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create();

    // Removes the node (nothing happens if it has no parent).
    void update(float t) override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
