/*
 * Adds up the time the grid has been open to answers and, from kLookSeconds on, presses and lifts
 * on the first picture with the wanted tag within one call.
 */
#include "bots/FindDiffBot.h"

#include "minigames/miniGameFindDiff.h"

namespace bots {

void FindDiffBot::act(miniBaseGame* base, float dt) {
    auto* game = dynamic_cast<miniGameFindDiff*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING || game->isAnswerLocked() ||
        game->getGridIcons().empty()) {
        // Time from before a lock or an empty grid never counts toward the next look.
        _looking = 0.0f;
        return;
    }
    _looking += dt;
    if (_looking < kLookSeconds) return;
    const int wanted = _wrong ? miniGameFindDiff::kTagSame : miniGameFindDiff::kTagOdd;
    for (const auto& picture : game->getGridIcons()) {
        if (picture->getTag() != wanted) continue;
        const engine::Vec2 at = game->getIconLayer()->convertToWorldSpace(picture->getPosition());
        _hands.touchDown(at);
        _hands.touchUp(at);
        _looking = 0.0f;
        return;
    }
}

}  // namespace bots
