#include "bots/DartBot.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "minigames/miniGameDart.h"
#include "minigames/miniGameMath.h"

namespace bots {

void DartBot::act(miniBaseGame* base, float dt) {
    auto* game = dynamic_cast<miniGameDart*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING) return;
    const int state = game->getDartState();
    if (!_hands.isTouchDown()) {
        // Down below the board: the wheel there hides nothing that matters.
        if (state == miniGameDart::Loading || state == miniGameDart::Ready)
            _hands.touchDown(game->convertToWorldSpace({game->getViewSize().width * 0.5f, 150.0f}));
        return;
    }
    if (state != miniGameDart::Aiming) return;
    const engine::Vec2 error = game->getBoardCenter() - game->getAimPos();
    const float miss = error.length();
    const engine::Sprite* wheel = game->getWheel();
    const engine::Vec2 centre = wheel->getPosition();
    if (miss < kOnTarget && game->getMeterValue() < kCalmMeter) {
        _hands.touchUp(game->convertToWorldSpace(centre));
        return;
    }
    // The wheel's speed grows with the deflection to the power 1.5: ask for
    // the speed that covers the miss in one frame, at most the wheel's best.
    const float reach =
        wheel->getContentSize().width * 0.5f - game->getWheelKnob()->getContentSize().width * 0.5f;
    const float speed = std::min(miniGameDart::kMaxWheelForce, miss / std::max(dt, 1e-3f));
    const float deflection = reach * std::pow(speed / miniGameDart::kMaxWheelForce, 2.0f / 3.0f);
    const engine::Vec2 finger =
        centre + (miss > 0.0f ? miniGameMath::getVectorBySpeedAndAngle(
                                    deflection, miniGameMath::getOriginAngle(error))
                              : engine::Vec2{});
    _hands.touchMove(game->convertToWorldSpace(finger));
}

}  // namespace bots
