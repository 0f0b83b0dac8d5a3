#include "bots/MiniGameBot.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"

namespace bots {

bool MiniGameBot::play(miniBaseGame* game, double maxSeconds, float frame) {
    // Held: the game-over screen may close the mini-games under the bot.
    const engine::RefPtr<miniBaseGame> held(game);
    for (double t = 0.0; t < maxSeconds; t += frame) {
        if (game->getGameState() == MINI_GAME_OVER) break;
        act(game, frame);
        engine::Director::getInstance()->drawFrame(frame);
    }
    if (_hands.isTouchDown()) _hands.touchUp({0.0f, 0.0f});
    return game->getGameState() == MINI_GAME_OVER;
}

}  // namespace bots
