#pragma once

#include "bots/MiniGameBot.h"

class miniGameAirJump;

namespace bots {

// Plays the air jump with one finger held down: the touch makes the first
// jump, then the finger slides under the next thing the hero can still
// reach, the lowest one above its feet, so each bounce lands on the next.
class AirJumpBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    // Where the hero should go, in world-layer space.
    static float aim(const miniGameAirJump* game);
};

}  // namespace bots
