#pragma once

#include "bots/MiniGameBot.h"

class miniGameKrakout;

namespace bots {

// Plays the brick breaker with one finger held down: it launches the ball,
// then keeps the paddle under the ball that will come down first, hitting it
// off-centre so it flies on toward the bricks. With `catchGifts` it also
// fetches extra balls and rockets when no ball needs it and steps aside from
// bombs.
class KrakoutBot : public MiniGameBot {
public:
    KrakoutBot(BotHands& hands, bool catchGifts) : MiniGameBot(hands), _catchGifts(catchGifts) {}

    void act(miniBaseGame* game, float dt) override;

private:
    // Where the paddle should be, in box space.
    float aim(miniGameKrakout* game) const;

    bool _catchGifts;
};

}  // namespace bots
