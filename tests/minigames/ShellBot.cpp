/*
 * Plays the star game by touch alone, pressing and lifting at the star's current world position.
 */
#include "tests/minigames/ShellBot.h"

#include "engine/nodes/Sprite.h"
#include "tests/minigames/miniGameShell.h"

namespace minigame_test {

void ShellBot::act(miniBaseGame* base, float dt) {
    // Time adds up outside play too, so a round can open with a tap.
    _sinceTap += dt;
    auto* game = dynamic_cast<miniGameShell*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING || _sinceTap < 0.1f) return;
    const engine::Vec2 at = game->convertToWorldSpace(game->getStar()->getPosition());
    _hands.touchDown(at);
    _hands.touchUp(at);
    _sinceTap = 0.0f;
}

}  // namespace minigame_test
