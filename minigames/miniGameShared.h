#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace engine {
class EventListenerKeyboard;
class Layer;
class Node;
class Sprite;
}  // namespace engine
class miniBaseGame;

// The mini-games' one entry point. A host sets the sound switch, language,
// scale and reward picture, then opens the list selector or the slot
// machine with its result call-back and its own back-key listener (switched
// off while the overlay is open, so the overlay owns the back key). The
// call-back hears 1 when a won game's unlock animation ends, then -1 when the
// mini-games close; every other ending is one -1. `getLastResult()` tells a
// -1 after a win (1) from a close after a loss or no game (-1 or 0).
class miniGameShared : public engine::Ref {
public:
    using Callback = std::function<void(int result)>;
    // Makes the game of an id (already normalised).
    using GameMaker = std::function<miniBaseGame*(int id)>;

    static constexpr int kSelectorZOrder = 999;
    static constexpr int kSlotZOrder = 9999;

    // Made on first use, kept for the run.
    static miniGameShared* getInstance();
    // Forgets everything (tests start afresh); an open overlay is left where
    // it is.
    static void destroyInstance();

    // The overlay holding the selection screen, the game and the game-over
    // screen, or null while the mini-games are closed.
    virtual engine::Layer* getGlobalLayer() const { return _globalLayer.get(); }
    virtual void setGlobalLayer(engine::Layer* layer);
    // The switch for the mini-games' music and effects.
    virtual bool getIsSound() const { return _isSound; }
    virtual void setIsSound(bool on) { _isSound = on; }
    // 1 picks the Chinese pictures.
    virtual int getCurLanguage() const { return _curLanguage; }
    virtual void setCurLanguage(int language) { _curLanguage = language; }
    // The reward shown on a won game's game-over screen; held here until the
    // game-over screen goes or the mini-games close (a new one replaces it).
    virtual engine::Sprite* getUnlockIcon() const { return _unlockIcon.get(); }
    virtual void setUnlockIcon(engine::Sprite* icon);
    virtual int getCurGameIndex() const { return _curGameIndex; }
    virtual void setCurGameIndex(int index) { _curGameIndex = index; }
    virtual float getCurGameScale() const { return _curGameScale; }
    virtual void setCurGameScale(float scale) { _curGameScale = scale; }

    // Open the list selector (overlay at z 999) or the slot machine (z 9999)
    // on the running scene.
    void openMiniGameSelector(Callback callback, engine::EventListenerKeyboard* hostKeys);
    void openMiniGameSelSlot(Callback callback, engine::EventListenerKeyboard* hostKeys);
    // Opens game `id` alone in the overlay (z 999), with no selection screen
    // before it; it ends as a game opened from the list does.
    void openMiniGameAlone(int id, Callback callback, engine::EventListenerKeyboard* hostKeys);
    // Starts game `id` (ids other than 1 … 7 open game 0) in the overlay.
    void openMiniGame(int id);
    // Every id opens the game `maker` makes instead of its own (the
    // framework's tests play one stand-in under every id); empty restores the
    // games.
    void setGameMaker(GameMaker maker) { _gameMaker = std::move(maker); }
    // The end of the running game: once per opened game, shows the game-over
    // screen with success when `score` reaches the game's target.
    void showMiniGameOver(int score);
    // Tells the host the last result.
    void sendMiniGamesCall();
    // Gives the back key back to the host, tells it -1 (while the game and
    // its game-over screen still show) and removes the overlay.
    void closeMiniGames();
    // 1 or -1 once a game ended, 0 from the opening of a selection screen.
    int getLastResult() const { return _lastResult; }

    // base + "_cn.png" in Chinese, else base + ".png".
    std::string getResNameML(const std::string& base) const;
    // The node jumps in to `position` from up right after `delay` seconds
    // (0.5 s more), with a click at the end.
    void playJumpOutAction(engine::Node* node, const engine::Vec2& position, float delay);
    void playJumpOutSoundEff();

private:
    miniGameShared() = default;
    ~miniGameShared() override;
    enum class Selection { List, Slot, None };
    void openSelection(Callback callback, engine::EventListenerKeyboard* hostKeys,
                       Selection selection);
    // The overlay on the running scene (made when there is none); null when
    // nothing runs.
    engine::Layer* overlay(int zOrder);

    engine::RefPtr<engine::Layer> _globalLayer;
    bool _isSound = false;
    int _curLanguage = 0;
    int _curGameIndex = 0;
    float _curGameScale = 1.0f;
    engine::RefPtr<engine::Sprite> _unlockIcon;
    Callback _gamesCallback;
    GameMaker _gameMaker;
    engine::RefPtr<engine::EventListenerKeyboard> _hostKeyListener;
    int _lastResult = 0;
    bool _overShown = false;
};
