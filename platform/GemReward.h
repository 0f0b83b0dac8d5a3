#pragma once

#include <functional>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// How the platform's free-gem screens pay a reward with the game's gem
// pop-up, which is a screen of the game above this layer: the game installs
// the pop-up at launch. The pop-up adds and saves the gems itself.
class GemReward {
public:
    // Shows `amount` gems won at `position` (tips style or plain) in
    // `parent` at `zOrder`, paying them.
    using Presenter = std::function<void(int amount, const engine::Vec2& position, bool tips,
                                         engine::Node* parent, int zOrder)>;

    static void setPresenter(Presenter presenter);
    // Through the installed pop-up; without one (or without a parent) the
    // gems are still added and saved, so an earned reward is never lost.
    static void present(int amount, const engine::Vec2& position, bool tips, engine::Node* parent,
                        int zOrder);
};
