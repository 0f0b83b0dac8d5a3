#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniBrickObj.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniKrakoutBallObj.h"
#include "minigames/miniTiltFilter.h"

// The brick breaker: a paddle at the bottom of a walled box, a ball launched
// by the first touch, a wall of bricks from one of four layouts, and gifts
// falling from marked bricks (two more balls, a rocket, a bomb that ends the
// game). The paddle follows the finger, or the tilt with no finger down.
// Everything moves in the box's space. A ball's frame movement is cut into
// steps of at most 5 units so that no frame, however long, carries it
// through a brick or the paddle.
class miniGameKrakout : public miniBaseGame,
                        public miniBrickObjDeleage,
                        public miniKrakoutBallDeleage {
public:
    static constexpr int kGameId = 6;
    static constexpr int kLayoutCount = 4;
    static constexpr int kRows = 16, kColumns = 12;
    static constexpr float kBallRadius = 10.0f;
    static constexpr float kPaddleSpeed = 800.0f;
    static constexpr float kMaxBallStep = 5.0f;
    static constexpr float kBlastRadius = 150.0f;

    // What a collision test met.
    enum Hit { None = 0, Wall = 1, Brick = 2, Paddle = 3, Floor = 4 };

    static miniGameKrakout* create();
    // The brick type of layout `layout`'s cell (row 0 at the top), 0 for empty.
    static int layoutCell(int layout, int row, int column);
    // The centre of a cell in box space.
    static engine::Vec2 cellPosition(int row, int column);

    void gameStart() override;
    // Claims every touch; in play the first one launches the ball.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Tilt steering while no finger is down.
    void onAcceleration(double x, double y, double z, double timestamp) override;
    // Time, balls, paddle, gifts and rockets, in play only.
    void update(float dt) override;
    void cleanup() override;

    void initBrickArray();
    void kickOutBall(const engine::Vec2& finger);
    void onBallsMoveStep(float dt);
    // Walls, floor, ceiling, paddle, then the brick nearest to p − move; the
    // walls clamp p. Sets `contact` and `normal` on a hit.
    Hit checkCollide(engine::Vec2& p, float radius, const engine::Vec2& move, engine::Vec2& contact,
                     engine::Vec2& normal);
    // The ball at p (coming from p − move) touches `rect`: the side nearest to
    // where it came from (ties: top, right, left, bottom) and its contact point.
    static bool checkRectCollid(const engine::Rect& rect, const engine::Vec2& p, float radius,
                                const engine::Vec2& move, engine::Vec2& contact,
                                engine::Vec2& normal);
    miniBrickObj* getNearestBrick(const engine::Vec2& p) const;
    void addPropGift(int kind, const engine::Vec2& position);
    void eatProp(int kind);
    void addMultiBall(int count);
    void loadMissile();
    void onMissileTick(engine::Sprite* rocket, int n);
    void luanchMissile(engine::Sprite* rocket);
    void missileExplode(engine::Sprite* rocket);
    void boardExplode();

    void onBreakTagBrick(miniBrickObj* brick) override;
    void onBrickDestoryed(miniBrickObj* brick) override;
    void onBallDestoryed(miniKrakoutBallObj* ball) override;

    engine::Sprite* getPlayBox() const { return _playBox; }
    engine::Sprite* getPaddle() const { return _paddle; }
    const engine::Rect& getPlayArea() const { return _playArea; }
    const std::vector<engine::RefPtr<miniBrickObj>>& getBricks() const { return _bricks; }
    const std::vector<engine::RefPtr<miniKrakoutBallObj>>& getBalls() const { return _balls; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getGifts() const { return _gifts; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getMissiles() const { return _missiles; }
    bool isBallLaunched() const { return _ballLaunched; }
    float getTilt() const { return _tilt.getTilt(); }
    int getLayout() const { return _layout; }

private:
    miniGameKrakout() : miniBaseGame(kGameId) {}
    bool init() override;
    // One step of one ball: collision, speed change and bounce. `frameDt` is
    // the whole frame's time, which the paddle's spin is measured over.
    void stepBall(miniKrakoutBallObj* ball, float stepDt, float frameDt);
    void movePaddle(float dt);
    void moveGifts(float dt);
    void moveMissiles(float dt);
    // Leaves play once, whichever ending comes first.
    void endGame();
    engine::Vec2 toBox(engine::Touch* touch) const;

    engine::Sprite* _playBox = nullptr;  // children, owned by the tree
    engine::Sprite* _paddle = nullptr;
    engine::Rect _playArea{20.0f, 20.0f, 600.0f, 740.0f};
    miniTiltFilter _tilt{40.0f};
    bool _touchActive = false;
    engine::Vec2 _touchPos;
    float _elapsed = 0.0f;
    bool _ballLaunched = false;
    int _layout = 0;
    miniBrickObj* _hitBrick = nullptr;
    std::vector<engine::RefPtr<miniBrickObj>> _bricks;
    std::vector<engine::RefPtr<miniKrakoutBallObj>> _balls;
    std::vector<engine::RefPtr<engine::Sprite>> _gifts;
    std::vector<engine::RefPtr<engine::Sprite>> _missiles;
    std::array<float, 5> _paddleMoves{};
    int _paddleMoveIndex = 0;
};
