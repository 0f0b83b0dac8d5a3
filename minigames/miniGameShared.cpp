/*
 * Runs a mini-game session inside one overlay layer on the running scene. openSelection stores the
 * host's call-back and key listener, resets the result and puts up a selection screen;
 * openMiniGame then adds a game to the same overlay, so the overlay has to exist first. When the
 * game ends, showMiniGameOver compares the score with the table's target and keeps the result for
 * sendMiniGamesCall. closeMiniGames reports a fixed -1 and leaves the stored result alone, so it
 * can still be read afterwards.
 */
#include "minigames/miniGameShared.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameOverScene.h"
#include "minigames/miniGameSelSlot.h"
#include "minigames/miniGameSelector.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniSound.h"

miniGameShared* miniGameShared::getInstance() {
    // The constructor is private, so the object is made by a lambda inside a member function,
    // which may call it.
    return engine::Singleton<miniGameShared>::get([] { return new miniGameShared(); });
}

void miniGameShared::destroyInstance() {
    engine::Singleton<miniGameShared>::destroy();
}

// Defined here because the RefPtr members release types that the header only declares and the
// includes above complete.
miniGameShared::~miniGameShared() = default;

void miniGameShared::setGlobalLayer(engine::Layer* layer) {
    _globalLayer = layer;
}

void miniGameShared::setUnlockIcon(engine::Sprite* icon) {
    _unlockIcon = icon;
}

void miniGameShared::openMiniGameSelector(Callback callback,
                                          engine::EventListenerKeyboard* hostKeys) {
    openSelection(std::move(callback), hostKeys, Selection::List);
}

void miniGameShared::openMiniGameSelSlot(Callback callback,
                                         engine::EventListenerKeyboard* hostKeys) {
    openSelection(std::move(callback), hostKeys, Selection::Slot);
}

void miniGameShared::openMiniGameAlone(int id, Callback callback,
                                       engine::EventListenerKeyboard* hostKeys) {
    // Goes first: it clears the last result and makes the overlay that openMiniGame puts the game
    // into.
    openSelection(std::move(callback), hostKeys, Selection::None);
    openMiniGame(id);
}

void miniGameShared::openSelection(Callback callback, engine::EventListenerKeyboard* hostKeys,
                                   Selection selection) {
    // 0 means no game has ended yet, so a host that is closed early can tell this from a loss.
    _lastResult = 0;
    _gamesCallback = std::move(callback);
    _hostKeyListener = hostKeys;
    if (hostKeys) hostKeys->setEnabled(false);
    const bool slot = selection == Selection::Slot;
    // The z order counts only when a new overlay is made; one still in a scene is reused at the
    // order it has. Opening a game alone takes the selector's order.
    engine::Layer* layer = overlay(slot ? kSlotZOrder : kSelectorZOrder);
    if (layer && selection != Selection::None) {
        if (slot) {
            if (miniGameSelSlot* screen = miniGameSelSlot::create()) {
                layer->addChild(screen);
                screen->showSelector();
            }
        } else if (miniGameSelector* screen = miniGameSelector::create()) {
            layer->addChild(screen);
            screen->showSelector();
        }
    }
    _overShown = false;
}

engine::Layer* miniGameShared::overlay(int zOrder) {
    // An overlay whose scene went away (the app dropped the scene) is replaced.
    if (_globalLayer && _globalLayer->getParent()) return _globalLayer.get();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("miniGameShared: no running scene for the mini-games");
        return nullptr;
    }
    engine::Layer* layer = engine::Layer::create();
    layer->setName("miniGameOverlay");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // With a window 640 wide and scale 0.5 the view is 1280 wide and x becomes (640 - 1280) * 0.5
    // * 0.5 = -160. At scale 1 the offset is 0.
    const float scale = _curGameScale;
    // Maps the overlay's view (window / scale) onto the window, centred.
    layer->setPosition((win.width - win.width / scale) * scale * 0.5f,
                       (win.height - win.height / scale) * scale * 0.5f);
    layer->setScale(scale);
    scene->addChild(layer, zOrder);
    _globalLayer = layer;
    return layer;
}

void miniGameShared::openMiniGame(int id) {
    // Each opened game may show its own game-over screen, so the guard in showMiniGameOver is
    // released here.
    _overShown = false;
    // Checked before the table is read: an unknown id is game 0.
    _curGameIndex = miniGameTable::normalise(id);
    if (!_globalLayer) {
        engine::log("miniGameShared: game %d opened without the mini-games open", _curGameIndex);
        return;
    }
    const miniGameTable::Entry& entry = miniGameTable::get(_curGameIndex);
    // A maker that is set replaces the game's class only; the target score still comes from the
    // table row.
    miniBaseGame* game = _gameMaker ? _gameMaker(_curGameIndex) : entry.create();
    if (!game) return;
    // After creation, so the target label shows the target.
    game->setTargetScore(entry.targetScore);
    game->setPosition(0.0f, 0.0f);
    _globalLayer->addChild(game);
}

void miniGameShared::showMiniGameOver(int score) {
    // A game may report its end more than once; only the first report after openMiniGame counts,
    // so the result cannot change afterwards.
    if (!_globalLayer || _overShown) return;
    miniSound::getInstance()->stopSoundBackground();
    const int target = miniGameTable::get(_curGameIndex).targetScore;
    // Reaching the target exactly wins: for game 0, 3900 gives 1 and 3899 gives -1.
    const int result = score >= target ? 1 : -1;
    // The line a scripted or bot-played run is judged by.
    engine::log("minigame %d: score %d target %d %s", _curGameIndex, score, target,
                result == 1 ? "success" : "failed");
    if (miniGameOverScene* over = miniGameOverScene::create()) {
        _globalLayer->addChild(over);
        over->showGameOverScene(result, score, target);
    }
    _overShown = true;
    _lastResult = result;
}

void miniGameShared::sendMiniGamesCall() {
    // Called through a copy, because a host that opens the mini-games from inside the call-back
    // overwrites _gamesCallback while it is still running.
    const Callback callback = _gamesCallback;
    if (callback) callback(_lastResult);
}

void miniGameShared::closeMiniGames() {
    // After a finished close there is no overlay, so closing again sends no second -1.
    if (!_globalLayer) return;
    if (_hostKeyListener) _hostKeyListener->setEnabled(true);
    _hostKeyListener = nullptr;
    // The host hears -1 while the game and its game-over still show; it may
    // even open the mini-games again from here, so only this overlay goes.
    engine::RefPtr<engine::Layer> closing = _globalLayer;
    // The copy keeps the function alive if the host replaces _gamesCallback during the call, just
    // as `closing` keeps the layer alive if _globalLayer changes.
    const Callback callback = _gamesCallback;
    if (callback) callback(-1);
    closing->removeFromParentAndCleanup(true);
    if (_globalLayer == closing) {
        _globalLayer = nullptr;
        _unlockIcon = nullptr;
    }
}

// The base must come without an extension: "MiniGames/mini_ss_btn_3_title" becomes
// "MiniGames/mini_ss_btn_3_title_cn.png" for language 1.
std::string miniGameShared::getResNameML(const std::string& base) const {
    return base + (_curLanguage == 1 ? "_cn.png" : ".png");
}

void miniGameShared::playJumpOutAction(engine::Node* node, const engine::Vec2& position,
                                       float delay) {
    if (!node) return;
    // A copy first: callers pass the node's own position.
    const engine::Vec2 home = position;
    // Drops whatever the node was running, so an earlier jump cannot pull against this one.
    node->stopAllActions();
    // A home of (100, 200) starts the node at (150, 230). It stays invisible there through the
    // delay, then fades in during the jump.
    node->setPosition(home + engine::Vec2{50.0f, 30.0f});
    node->setOpacity(0);
    // The 0.5 s are 0.3 for the jump and fade together, 0.1 for the squash and 0.1 for the return.
    // The node ends at scale 1 whatever scale it had before.
    node->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Spawn::create({
            engine::FadeIn::create(0.3f),
            engine::JumpTo::create(0.3f, home, 20.0f, 1),
        }),
        engine::ScaleTo::create(0.1f, 1.2f, 0.8f),
        engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([this] { playJumpOutSoundEff(); }),
    }));
}

void miniGameShared::playJumpOutSoundEff() {
    miniSound::getInstance()->playGameSound("mini_se_click");
}
