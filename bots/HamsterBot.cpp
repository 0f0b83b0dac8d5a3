/*
 * Runs a tap timer in every call, even outside play, and spends it on the first wanted object that
 * is Up and within 50 units of its raised position.
 */
#include "bots/HamsterBot.h"

#include "minigames/miniGameHamster.h"
#include "minigames/miniHamsterObj.h"

namespace bots {

void HamsterBot::act(miniBaseGame* base, float dt) {
    _sinceTap += dt;
    auto* game = dynamic_cast<miniGameHamster*>(base);
    // At 1/60 s a frame this waits seven frames, as six give only 0.1 s.
    if (!game || game->getGameState() != MINI_GAME_PLAYING || _sinceTap < 0.11f) return;
    for (const auto& obj : game->getObjs()) {
        const bool wanted = obj->getObjType() >= 2 ||
                            (obj->getObjType() == 0 && game->getScore() < game->getTargetScore());
        if (!wanted || obj->getState() != miniHamsterObj::Up ||
            obj->getPosition().distance(obj->getUpPos()) >= 50.0f)
            continue;
        const engine::Vec2 at = game->getHoleLayer()->convertToWorldSpace(obj->getPosition());
        _hands.touchDown(at);
        _hands.touchUp(at);
        _sinceTap = 0.0f;
        return;
    }
}

}  // namespace bots
