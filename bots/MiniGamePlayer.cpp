/*
 * Takes the mini-games from the opening of their overlay to its closing, one step a frame. Each
 * step first advances the finger's gesture, then handles a single screen: game over, else a game,
 * else the slot machine. _shown, the time the same screen has been up, holds back the player's own
 * taps; the OK and start taps set it back to zero, which makes it the wait before a retry as well.
 */
#include "bots/MiniGamePlayer.h"

#include "bots/MiniGameBots.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneQuery.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameOverScene.h"
#include "minigames/miniGameSelSlot.h"
#include "minigames/miniGameShared.h"

namespace bots {

namespace {

using engine::SceneQuery;

// The slot machine's panel swells in, a game's countdown runs: a press
// before that goes nowhere.
constexpr float kSettleSeconds = 1.0f;
// A tap that went nowhere is tried again after this.
constexpr float kRetapSeconds = 1.0f;

engine::Layer* overlay() {
    return miniGameShared::getInstance()->getGlobalLayer();
}

// Searches direct children only and gives the first of type T, or null, also for a null layer.
template <typename T>
T* child(engine::Layer* layer) {
    if (!layer) return nullptr;
    for (engine::Node* node : layer->getChildren())
        if (auto* found = dynamic_cast<T*>(node)) return found;
    return nullptr;
}

}  // namespace

std::string MiniGamePlayer::where() const {
    engine::Layer* layer = overlay();
    if (!layer) return _opened ? "no mini-game" : "mini-games opening";
    // Tested before the game, which may still be in the layer beside the game-over screen.
    if (child<miniGameOverScene>(layer)) return "game over";
    if (const miniBaseGame* game = child<miniBaseGame>(layer))
        return "minigame " + std::to_string(game->getGameIndex());
    if (child<miniGameSelSlot>(layer)) return "slot machine";
    return "mini-game list";
}

bool MiniGamePlayer::step(float dt) {
    _finger.step();
    engine::Layer* layer = overlay();
    if (!layer) {
        // No overlay means still waiting until one has been seen; after that it means the run has
        // ended.
        if (!_opened) return true;
        if (_hands.isTouchDown()) _hands.touchUp({0.0f, 0.0f});
        return false;
    }
    _opened = true;
    const std::string now = where();
    // The name holds the game's index, so going from one game to another restarts the time too.
    _shown = now == _lastWhere ? _shown + dt : 0.0f;
    _lastWhere = now;

    if (miniGameOverScene* over = child<miniGameOverScene>(layer)) {
        // Recorded once, on the first step that sees this screen; without a game in the layer both
        // scores are 0.
        if (!_outcome) {
            const miniBaseGame* game = child<miniBaseGame>(layer);
            _outcome = Outcome{miniGameShared::getInstance()->getCurGameIndex(),
                               game ? game->getScore() : 0, game ? game->getTargetScore() : 0,
                               miniGameShared::getInstance()->getLastResult() == 1};
        }
        // A bot may still hold the paddle.
        if (_hands.isTouchDown() && !_finger.isBusy()) _hands.touchUp({0.0f, 0.0f});
        const engine::Node* ok = SceneQuery::findShown(over, "mini_btn_ok");
        // A tap spans frames, so a new one waits until the finger has lifted from the last.
        if (over->isOkEnabled() && ok && !_finger.isBusy() && _shown >= kRetapSeconds) {
            _finger.tap(SceneQuery::worldCentre(ok));
            _shown = 0.0f;
        }
        return true;
    }
    if (miniBaseGame* game = child<miniBaseGame>(layer)) {
        if (_mode == Mode::Idle) {
            // One tap once play has begun, then nothing: some games (the air
            // jump) start their clock only at the first touch.
            if (!_idleTapped && game->getGameState() == MINI_GAME_PLAYING &&
                _shown >= kSettleSeconds && !_finger.isBusy()) {
                const engine::Size view = game->getContentSize();
                _finger.tap(game->convertToWorldSpace({view.width * 0.5f, view.height * 0.5f}));
                _idleTapped = true;
            }
            return true;
        }
        // Made on the first step that finds a game, then kept, so its timers and remembered
        // positions carry over between frames.
        if (!_bot)
            _bot = _botMaker ? _botMaker(game, _hands)
                             : MiniGameBots::create(game->getGameIndex(), _hands);
        _bot->act(game, dt);
        return true;
    }
    if (miniGameSelSlot* slot = child<miniGameSelSlot>(layer)) {
        const engine::Node* start = SceneQuery::findShown(slot, "mini_btn_start");
        if (slot->getSlotState() == miniGameSelSlot::Idle && start && !_finger.isBusy() &&
            _shown >= kSettleSeconds) {
            _finger.tap(SceneQuery::worldCentre(start));
            _shown = 0.0f;
        }
    }
    return true;
}

}  // namespace bots
