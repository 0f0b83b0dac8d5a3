#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class miniTimerBar;

enum MINI_GAME_STATES {
    MINI_GAME_WAITING = 0,  // built, the countdown runs
    MINI_GAME_PLAYING = 1,
    MINI_GAME_OVER = 2,
};

// The layer every mini-game derives from: the heads-up display (close
// button, target, best score, score, countdown bar), the ready-go countdown,
// the states, the back key, the stored best score and the score pop-ups.
// A game's creation hook calls initGameScene first, then loadGameSheet, and
// finishCreation last; play begins 2.8 s after that. Positions are in the view (window size /
// the overlay's scale).
class miniBaseGame : public engine::Layer {
public:
    static constexpr const char* kBestScoreKey = "mgame_high_score_%d";
    static constexpr int kHudZOrder = 800;
    static constexpr int kCountdownZOrder = 900;

    // The stored best of game `index`; 0 when absent, not a number or below 0.
    static int readBestScore(int index);
    static std::string bestScoreKey(int index);

    virtual int getScore() const { return _score; }
    // Stores and shows the score.
    virtual void setScore(int score);
    virtual int getTargetScore() const { return _targetScore; }
    // Stores and shows the target.
    virtual void setTargetScore(int target);
    virtual int getGameIndex() const { return _gameIndex; }
    virtual void setGameIndex(int index) { _gameIndex = index; }
    virtual MINI_GAME_STATES getGameState() const { return _gameState; }
    virtual void setGameState(MINI_GAME_STATES state) { _gameState = state; }
    // Play begins: state 1 and the mini-game tune. Games chain to it.
    virtual void gameStart();

    // The base claims no touch; games override what they need.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The close button and the back key: in play only, an abandoned game
    // (score -1, a failure, the best score untouched).
    void menuBackCallback(engine::Ref* sender);
    virtual void backKeyPressed();

    // The end: state 2, tune off, a new best stored at once when strictly
    // higher than the one read at the start, then the game-over screen.
    void showGameOver();
    // The game-over screen with the current score; the delay is ignored.
    void gameOver(float delay);

    // A floating ":123" (gain) or ";123" (loss), with "<" after it when
    // `withSuffix` is 1, rising 30 from `position` in `parent` at `z`.
    void playGameNumEff(engine::Node* parent, int z, const engine::Vec2& position, int value,
                        int withSuffix);
    void updateScoreInfo();

    // Where the heads-up display goes (the games' two arrangements).
    enum class HudArrangement {
        BarOnTop,              // bar at the top, score at the left
        BarOnTopScoreCentred,  // the same with the score centred
        ScoreCentred,          // target and best at the left, the score centred
    };
    void arrangeHud(HudArrangement arrangement);

    miniTimerBar* getTimerBar() const { return _timerBar; }
    const engine::Size& getViewSize() const { return _viewSize; }
    int getHighScore() const { return _highScore; }
    // Stops the game's schedules and drops its sheet's frames.
    void cleanup() override;

protected:
    explicit miniBaseGame(int gameIndex) : _gameIndex(gameIndex) {}

    // Builds the heads-up display and the input listeners; false when the
    // layer cannot be set up. The flag changes nothing.
    bool initGameScene(bool flag);
    // Adds the frames of this game's own sheet (removed again at clean-up).
    void loadGameSheet();
    // The end of every creation hook: the per-frame update on, the score
    // labels filled, the countdown started.
    void finishCreation();
    // Starts the countdown.
    void showGameGuid();
    void startCount();
    void onCountGo();
    // Counts the bar down by dt and tells whether the time is up; what most
    // games call from their update in state 1.
    bool countDown(float dt);
    void setTimeLimit(float seconds);

    int _score = 0;
    int _targetScore = 0;
    int _gameIndex = 0;
    MINI_GAME_STATES _gameState = MINI_GAME_WAITING;
    miniTimerBar* _timerBar = nullptr;  // children, owned by the tree
    engine::MenuItemImage* _closeItem = nullptr;
    engine::LabelAtlas* _scoreLabel = nullptr;
    engine::Sprite* _highestTitle = nullptr;
    engine::LabelAtlas* _highestLabel = nullptr;
    engine::Sprite* _targetTitle = nullptr;
    engine::LabelAtlas* _targetLabel = nullptr;
    int _highScore = 0;
    engine::Size _viewSize;

private:
    // A caption picture with its number beside it.
    engine::Sprite* addTitle(const std::string& base, const engine::Vec2& position,
                             const std::string& value, engine::LabelAtlas** label);
};
