#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class EventListenerKeyboard;
class Layer;
class Sprite;
}  // namespace engine

// The one way into the mini-games. A host sets the sound switch, the
// language, the reward icon and the scale, then opens the list selector or
// the slot machine with its result call-back: 1 when a won game's unlock
// animation has finished, and -1 every time the mini-games close (after a win
// too).
//
// This is the hosts' half: the settings, the stored call-back and the close.
// Until the overlay exists, opening a selector logs one line and shows
// nothing.
class miniGameShared : public engine::Ref {
public:
    using GamesCallback = std::function<void(int)>;

    static miniGameShared* getInstance();
    // Drops the instance (tests start each case afresh).
    static void destroyInstance();

    // The overlay layer holding the selector, the game and the game-over
    // screen; null while the mini-games are closed.
    virtual engine::Layer* getGlobalLayer() const { return _globalLayer; }
    virtual void setGlobalLayer(engine::Layer* layer) { _globalLayer = layer; }
    // Music and effects of the mini-games on or off.
    virtual bool getIsSound() const { return _isSound; }
    virtual void setIsSound(bool sound) { _isSound = sound; }
    // The progress record's language code; 1 picks the Chinese pictures.
    virtual int getCurLanguage() const { return _curLanguage; }
    virtual void setCurLanguage(int language) { _curLanguage = language; }
    // The picture a won game shows as its reward. Held here: a new icon
    // replaces (and lets go of) the one before.
    virtual engine::Sprite* getUnlockIcon() const { return _unlockIcon.get(); }
    virtual void setUnlockIcon(engine::Sprite* icon) { _unlockIcon = icon; }
    virtual int getCurGameIndex() const { return _curGameIndex; }
    virtual void setCurGameIndex(int index) { _curGameIndex = index; }
    virtual float getCurGameScale() const { return _curGameScale; }
    virtual void setCurGameScale(float scale) { _curGameScale = scale; }

    // The list selector / the slot machine, reporting to `callback`. A given
    // key listener is the host's, switched back on when the games close.
    void openMiniGameSelector(GamesCallback callback,
                              engine::EventListenerKeyboard* keyListener = nullptr);
    void openMiniGameSelSlot(GamesCallback callback,
                             engine::EventListenerKeyboard* keyListener = nullptr);
    // Calls the call-back with the last game's result (1 or -1; 0 before any).
    void sendMiniGamesCall();
    // The host's key listener on again, the call-back with -1, the overlay
    // gone.
    void closeMiniGames();
    // `base` + "_cn.png" in Chinese, `base` + ".png" otherwise.
    std::string getResNameML(const std::string& base) const;

protected:
    miniGameShared() = default;

private:
    void storeHost(GamesCallback callback, engine::EventListenerKeyboard* keyListener);

    engine::Layer* _globalLayer = nullptr;  // owned by its parent scene
    bool _isSound = false;
    int _curLanguage = 0;
    int _curGameIndex = 0;
    float _curGameScale = 1.0f;
    engine::RefPtr<engine::Sprite> _unlockIcon;
    GamesCallback _gamesCallback;
    engine::RefPtr<engine::EventListenerKeyboard> _hostKeyListener;
    int _lastResult = 0;
};
