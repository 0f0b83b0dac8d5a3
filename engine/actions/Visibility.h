#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Makes the node visible at once.
class Show final : public ActionInstant {
public:
    static Show* create();
    // Shows the node.
    void update(float t) override;

private:
    Show() = default;
};

// Makes the node invisible at once.
class Hide final : public ActionInstant {
public:
    static Hide* create();
    // Hides the node.
    void update(float t) override;

private:
    Hide() = default;
};

// Flips the node's visibility at once (a blink inside a repeat-forever).
class ToggleVisibility final : public ActionInstant {
public:
    static ToggleVisibility* create();
    // Shows the node if hidden, hides it if shown.
    void update(float t) override;

private:
    ToggleVisibility() = default;
};

}  // namespace engine
