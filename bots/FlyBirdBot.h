#pragma once

#include "bots/MiniGameBot.h"

class miniGameFlyBird;

namespace bots {

// Plays the flying bird with taps: it picks the next coin coming its way
// that no bomb guards, chooses the height nearest it that keeps clear of the
// bombs close ahead (never crossing one), and flaps so that the bird swings
// around that height, never near the ground or the ceiling.
class FlyBirdBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

private:
    // The height the bird should keep now.
    static float aim(const miniGameFlyBird* game);
};

}  // namespace bots
