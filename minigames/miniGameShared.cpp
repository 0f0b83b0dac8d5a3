#include "minigames/miniGameShared.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

miniGameShared* miniGameShared::getInstance() {
    return engine::Singleton<miniGameShared>::get([] { return new miniGameShared(); });
}

void miniGameShared::destroyInstance() {
    engine::Singleton<miniGameShared>::destroy();
}

void miniGameShared::storeHost(GamesCallback callback, engine::EventListenerKeyboard* keyListener) {
    _lastResult = 0;
    _gamesCallback = std::move(callback);
    _hostKeyListener = keyListener;
}

void miniGameShared::openMiniGameSelector(GamesCallback callback,
                                          engine::EventListenerKeyboard* keyListener) {
    storeHost(std::move(callback), keyListener);
    engine::log("miniGameShared: the mini-game selector is not available yet");
}

void miniGameShared::openMiniGameSelSlot(GamesCallback callback,
                                         engine::EventListenerKeyboard* keyListener) {
    storeHost(std::move(callback), keyListener);
    engine::log("miniGameShared: the mini-game slot machine is not available yet");
}

void miniGameShared::sendMiniGamesCall() {
    // A copy: the host may open the games again from its call-back.
    const GamesCallback callback = _gamesCallback;
    if (callback) callback(_lastResult);
}

void miniGameShared::closeMiniGames() {
    if (_hostKeyListener) _hostKeyListener->setEnabled(true);
    const GamesCallback callback = _gamesCallback;
    if (callback) callback(-1);
    if (engine::Layer* overlay = std::exchange(_globalLayer, nullptr))
        overlay->removeFromParentAndCleanup(true);
}

std::string miniGameShared::getResNameML(const std::string& base) const {
    return base + (_curLanguage == 1 ? "_cn.png" : ".png");
}
