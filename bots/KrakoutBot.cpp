#include "bots/KrakoutBot.h"

#include <cmath>
#include <limits>

#include "engine/nodes/Sprite.h"
#include "minigames/miniGameKrakout.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniKrakoutBallObj.h"

namespace bots {

namespace {

// Where a ball moving along `v` from `p` crosses height `y`, bouncing off the
// walls; the time it takes in `seconds` (infinite when it rises).
float landingX(engine::Vec2 p, engine::Vec2 v, float y, float left, float right, float* seconds) {
    if (v.y >= 0.0f) {
        *seconds = std::numeric_limits<float>::infinity();
        return p.x;
    }
    *seconds = (y - p.y) / v.y;
    const float width = right - left;
    float x = p.x - left + v.x * *seconds;
    x = std::fmod(x, 2.0f * width);
    if (x < 0.0f) x += 2.0f * width;
    if (x > width) x = 2.0f * width - x;
    return left + x;
}

}  // namespace

float KrakoutBot::aim(miniGameKrakout* game) const {
    const engine::Sprite* paddle = game->getPaddle();
    const engine::Rect area = game->getPlayArea();
    const float radius = miniGameKrakout::kBallRadius;
    const float top = paddle->getPositionY() + paddle->getContentSize().height * 0.5f + radius;
    const float left = area.getMinX() + radius, right = area.getMaxX() - radius;
    float soonest = std::numeric_limits<float>::infinity();
    float target = paddle->getPositionX();
    float ballX = target;  // where the ball to meet comes down
    for (const auto& ball : game->getBalls()) {
        if (ball->getState() != miniKrakoutBallObj::Moving) continue;
        const engine::Vec2 v =
            miniGameMath::getVectorBySpeedAndAngle(ball->getMoveSpeed(), ball->getMoveAngle());
        float seconds = 0.0f;
        float x = landingX(ball->getPosition(), v, top, left, right, &seconds);
        // A rising ball may come back from any brick: wait under it.
        if (v.y >= 0.0f) {
            x = ball->getPositionX();
            seconds = 1e3f + (area.getMaxY() - ball->getPositionY());
        }
        if (seconds < soonest) {
            soonest = seconds;
            ballX = x;
            // Meet it a little off-centre, on the side it comes from, so it
            // leaves at a slant instead of bouncing straight up and down.
            target = x + (v.x > 0.0f ? -25.0f : 25.0f);
        }
    }
    const float speed = miniGameKrakout::kPaddleSpeed;
    for (const auto& gift : game->getGifts()) {
        const float fallTime = (gift->getPositionY() - top) / 100.0f;
        const float reach = std::fabs(gift->getPositionX() - paddle->getPositionX()) / speed;
        const float half = paddle->getContentSize().width * 0.5f;
        if (gift->getTag() == 3) {
            // A bomb about to reach the paddle: step beside it, unless that
            // loses the ball coming down now.
            const float clear = half + gift->getContentSize().width * 0.5f + 2.0f;
            const float y = gift->getPositionY();
            if (y < top + 40.0f && y > top - 70.0f &&
                std::fabs(gift->getPositionX() - target) < clear) {
                const float side = ballX >= gift->getPositionX() ? 1.0f : -1.0f;
                float beside = gift->getPositionX() + side * clear;
                // Against a wall there is only the other side.
                if (beside - half < area.getMinX() || beside + half > area.getMaxX())
                    beside = gift->getPositionX() - side * clear;
                if (std::fabs(beside - ballX) < half + 5.0f || soonest > 0.5f) target = beside;
            }
            continue;
        }
        if (!_catchGifts) continue;
        // Fetch it when there is time to come back for the ball.
        const float back = std::fabs(gift->getPositionX() - target) / speed;
        if (fallTime > 0.0f && fallTime < 1.5f && reach < fallTime &&
            fallTime + back + 0.1f < soonest)
            target = gift->getPositionX();
    }
    return target;
}

void KrakoutBot::act(miniBaseGame* base, float) {
    auto* game = dynamic_cast<miniGameKrakout*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING) return;
    engine::Sprite* box = game->getPlayBox();
    if (!_hands.isTouchDown()) {
        // Up and a little to the right of the ball: a slanting launch.
        const engine::Vec2 ball = game->getBalls().empty()
                                      ? game->getPaddle()->getPosition()
                                      : game->getBalls().front()->getPosition();
        _hands.touchDown(box->convertToWorldSpace(ball + engine::Vec2{80.0f, 300.0f}));
        return;
    }
    const float x = aim(game);
    _hands.touchMove(box->convertToWorldSpace({x, 100.0f}));
}

}  // namespace bots
