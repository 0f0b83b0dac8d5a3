/*
 * Steers the hero by finger on each step while the game is playing: the first step puts the finger
 * down at the hero, and later ones slide it to the x of the cheapest active object in reach.
 */
#include "bots/AirJumpBot.h"

#include <cmath>
#include <limits>

#include "minigames/miniGameAirJump.h"

namespace bots {

float AirJumpBot::aim(const miniGameAirJump* game) {
    const engine::Vec2 hero = game->getHero()->getPosition();
    const bool rising = game->getVelocityY() > 0.0f;
    // Rising, anything not yet far below is still in reach; falling, only
    // what is below. The nearest in height comes first.
    float best = std::numeric_limits<float>::infinity();
    // With no object in reach the hero's own x is returned, so the finger stays level with it.
    float x = hero.x;
    for (const auto& obj : game->getObjs()) {
        if (obj->getState() != miniEatableObj::Active) continue;
        const float dy = obj->getPositionY() - hero.y;
        if (dy < -miniGameAirJump::kEatRadius * 0.8f) continue;
        if (!rising && dy > miniGameAirJump::kEatRadius) continue;
        // Height weighs four times as much as sideways distance: 40 up and 80 across costs 60,
        // beating 70 straight up.
        const float cost = std::fabs(dy) + std::fabs(obj->getPositionX() - hero.x) * 0.25f;
        if (cost < best) {
            best = cost;
            x = obj->getPositionX();
        }
    }
    return x;
}

void AirJumpBot::act(miniBaseGame* base, float) {
    auto* game = dynamic_cast<miniGameAirJump*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING) return;
    engine::Node* world = game->getWorldLayer();
    const engine::Vec2 hero = game->getHero()->getPosition();
    if (!_hands.isTouchDown()) {
        _hands.touchDown(world->convertToWorldSpace(hero));
        return;
    }
    _hands.touchMove(world->convertToWorldSpace({aim(game), hero.y}));
}

}  // namespace bots
