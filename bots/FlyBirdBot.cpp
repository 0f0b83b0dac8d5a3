#include "bots/FlyBirdBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "minigames/miniGameFlyBird.h"

namespace bots {

float FlyBirdBot::aim(const miniGameFlyBird* game) {
    const engine::Vec2 bird = game->getHero()->getPosition();
    const float clear = miniGameFlyBird::kEatRadius + 150.0f;
    std::vector<engine::Vec2> bombs;
    for (const auto& obj : game->getObjs())
        if (obj->getState() == miniEatableObj::Active &&
            obj->getObjType() == miniFlyBirdObj::Bomb &&
            obj->getPositionX() - bird.x > -miniGameFlyBird::kEatRadius)
            bombs.push_back(obj->getPosition());
    // The next coin that no bomb guards.
    float nearest = std::numeric_limits<float>::infinity();
    float target = 500.0f;
    for (const auto& obj : game->getObjs()) {
        if (obj->getState() != miniEatableObj::Active || obj->getObjType() != miniFlyBirdObj::Coin)
            continue;
        const float ahead = obj->getPositionX() - bird.x;
        bool guarded = false;
        for (const engine::Vec2& bomb : bombs)
            guarded |= std::fabs(bomb.x - obj->getPositionX()) < 250.0f &&
                       std::fabs(bomb.y - obj->getPositionY()) < clear;
        if (ahead > -30.0f && ahead < nearest && !guarded) {
            nearest = ahead;
            target = obj->getPositionY();
        }
    }
    // The height nearest that coin which keeps clear of every bomb close
    // ahead and does not cross one on the way there.
    const float low = miniGameFlyBird::kGroundY + 110.0f, high = game->getCeilingY() - 90.0f;
    float best = bird.y, bestCost = std::numeric_limits<float>::infinity();
    for (float y = low; y <= high; y += 10.0f) {
        // Closer than `clear` to a bomb, or crossing one, costs far more
        // than any distance from the coin: with no safe height, the least
        // unsafe one.
        float risk = 0.0f;
        for (const engine::Vec2& bomb : bombs) {
            const float ahead = bomb.x - bird.x;
            if (ahead > 600.0f) continue;
            risk += std::max(0.0f, clear - std::fabs(y - bomb.y));
            if ((bird.y - bomb.y) * (y - bomb.y) < 0.0f && ahead < 450.0f) risk += clear;
        }
        const float cost = std::fabs(y - target) + 100.0f * risk;
        if (cost < bestCost) {
            bestCost = cost;
            best = y;
        }
    }
    target = best;
    return std::clamp(target, low, high);
}

void FlyBirdBot::act(miniBaseGame* base, float dt) {
    auto* game = dynamic_cast<miniGameFlyBird*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING) return;
    const engine::Vec2 at = game->getWorldLayer()->convertToWorldSpace({320.0f, 480.0f});
    if (_hands.isTouchDown()) {
        _hands.touchUp(at);
        return;
    }
    // A flap lifts it about 180: flapping once it would sink past 95 below
    // the aim by the next look keeps it swinging around the aim, within a
    // coin's reach.
    const float next = game->getHero()->getPositionY() + game->getVelocityY() * dt;
    if (game->getVelocityY() < 0.0f && next < aim(game) - 95.0f) _hands.touchDown(at);
}

}  // namespace bots
