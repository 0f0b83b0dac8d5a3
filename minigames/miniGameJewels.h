#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniJewelShape.h"

namespace engine {
class Sprite;
}

// Match three on an 8 × 8 board of six kinds of jewel. A drag swaps a jewel
// with its neighbour; a swap that makes no line slides back. Lines go, the
// jewels above fall, new ones drop in, and the cascade runs until the board
// rests. A line of four or more leaves a striped jewel that clears its row or
// column when it goes, for 3 more seconds. A board without a move is cleared
// whole. Every refilled cell scores 30 while the clock runs; the cascades
// finish after the end, for nothing.
class miniGameJewels : public miniBaseGame {
public:
    static constexpr int kGameId = 0;
    static constexpr int kSize = 8;
    static constexpr float kCell = 72.0f;
    static constexpr float kJewel = 70.0f;
    static constexpr int kPointsPerCell = 30;

    // The kind of each new jewel, asked with its cell.
    using KindSource = std::function<int(int row, int col)>;
    using Chain = std::vector<miniJewelShape*>;

    static miniGameJewels* create();

    void gameStart() override;
    // Claims every touch; in play and at rest it picks the jewel under it.
    bool onTouchBegan(engine::Touch* touch) override;
    // Out of the picked jewel's square into a neighbour's: the swap.
    void onTouchMoved(engine::Touch* touch) override;
    // Polls the animations and, at rest, refills or looks for lines; this
    // goes on after the end so that cascades finish. The clock in play only.
    void update(float dt) override;

    // Where new jewels' kinds come from (by default a random 0 … 5).
    void setKindSource(KindSource source);

    void initMap();
    miniJewelShape* createSprite(int row, int col);
    engine::Vec2 positionOfItem(int row, int col) const;
    miniJewelShape* spriteOfPoint(const engine::Vec2& point) const;
    void swapSprite();
    // The horizontal run through `jewel`: itself, then left, then right.
    void getColChain(miniJewelShape* jewel, Chain& chain) const;
    // The vertical run through `jewel`: itself, then down, then up.
    void getRowChain(miniJewelShape* jewel, Chain& chain) const;
    void checkAndRemoveSprite();
    void markRemove(miniJewelShape* jewel);
    void removeSprite();
    void explodeSprite(miniJewelShape* jewel);
    void explodeSpecialH(const engine::Vec2& position);
    void explodeSpecialV(const engine::Vec2& position);
    void actionEndCallback(engine::Node* node);
    void fillSprite();
    // The quick check for a move (it misses a gap in a line: x o x x).
    bool isHaveMove() const;
    // The kind two of the three cells on the board share, or -1.
    int find(int r1, int c1, int r2, int c2, int r3, int c3) const;
    void playCreateSound();

    engine::Sprite* getJewelBox() const { return _jewelBox; }
    // The jewel in a cell, or null (also for a cell off the board).
    miniJewelShape* jewelAt(int row, int col) const;
    bool isTouchEnable() const { return _isTouchEnable; }
    float getBoardLeft() const { return _boardLeft; }

private:
    miniGameJewels() : miniBaseGame(kGameId) {}
    bool init() override;
    bool anyJewelMoving() const;
    // Keeps a jewel of a long line as a stripe along the last swap.
    void makeSpecial(miniJewelShape* jewel);
    // Out of the grid (exploded), or a different jewel holds its cell.
    bool isOnBoard(const miniJewelShape* jewel) const;
    void blast(const char* first, const char* second, const engine::Vec2& scale,
               const engine::Vec2& position, const engine::Vec2& away);

    engine::Sprite* _jewelBox = nullptr;  // a child
    float _boardLeft = 0.0f, _boardBottom = 0.0f;
    std::array<std::array<miniJewelShape*, kSize>, kSize>
        _grid{};  // [row][col], children of the box
    bool _isAnimationPlaying = true;
    bool _isTouchEnable = true;
    bool _isNeedFillVacancies = false;
    // Held: a cascade may explode the dragged jewel while the finger stays down.
    engine::RefPtr<miniJewelShape> _srcSprite, _destSprite;
    bool _movingVertical = true;
    KindSource _kindSource;
};
