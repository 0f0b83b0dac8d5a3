#include "tests/minigames/MiniGameBot.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"

namespace minigame_test {

bool MiniGameBot::play(miniBaseGame* game, double maxSeconds, float frame) {
    // Held: the game-over screen may close the mini-games under the bot.
    const engine::RefPtr<miniBaseGame> held(game);
    for (double t = 0.0; t < maxSeconds; t += frame) {
        if (game->getGameState() == MINI_GAME_OVER) break;
        act(game, frame);
        engine::Director::getInstance()->drawFrame(frame);
    }
    if (_driver.isTouchDown()) _driver.touchUp({0.0f, 0.0f});
    return game->getGameState() == MINI_GAME_OVER;
}

}  // namespace minigame_test
