#pragma once

#include "minigames/miniBaseGame.h"

namespace engine {
class Sprite;
}

// The stand-in for a game id whose game has not been written yet: a star
// hops about the sky and every tap on it scores a tenth of the target
// (rounded up), so ten taps win; reaching the target ends the round at once,
// the countdown ends it otherwise. It plays through the whole framework:
// heads-up display, countdown, best score, pop-ups, game-over.
class miniGameShell : public miniBaseGame {
public:
    static constexpr int kTapsToWin = 10;

    static miniGameShell* create(int gameIndex);

    // Score for one tap on the star.
    int getStep() const;
    engine::Sprite* getStar() const { return _star; }

    // A tap on the star during play scores and moves it.
    bool onTouchBegan(engine::Touch* touch) override;
    // Counts the time down in play; the end at 0.
    void update(float dt) override;

protected:
    explicit miniGameShell(int gameIndex) : miniBaseGame(gameIndex) {}
    bool init() override;

private:
    void moveStar();

    engine::Sprite* _star = nullptr;  // a child
};
