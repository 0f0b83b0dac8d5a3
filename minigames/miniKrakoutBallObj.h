#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

class miniKrakoutBallDeleage;

// A ball of the brick breaker: direction in degrees (counter-clockwise from
// +x) and speed in units per second. Walls speed it up, bricks slow it down.
class miniKrakoutBallObj : public engine::Sprite {
public:
    static constexpr float kMinSpeed = 350.0f;
    static constexpr float kMaxSpeed = 500.0f;
    static constexpr float kSpeedStep = 50.0f;

    enum State { Moving = 0, Removed = 1 };

    // Named "mini_kk_ball_0".
    static miniKrakoutBallObj* create(const engine::Vec2& position, float speed, float angle);

    virtual miniKrakoutBallDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniKrakoutBallDeleage* delegate) { _delegate = delegate; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }
    float getMoveAngle() const { return _moveAngle; }
    void setMoveAngle(float angle) { _moveAngle = angle; }
    float getMoveSpeed() const { return _moveSpeed; }
    void setMoveSpeed(float speed) { _moveSpeed = speed; }

    // +50, at most 500.
    void speedUp();
    // −50, at least 350.
    void resetSpeed();
    // Moving only: shrinks away in 0.3 s, then the game hears of it.
    void ballDestory();
    void ballDestoryed();

private:
    miniKrakoutBallObj() = default;
    bool initBall(const engine::Vec2& position, float speed, float angle);

    miniKrakoutBallDeleage* _delegate = nullptr;
    int _state = Moving;
    float _moveAngle = 0.0f;
    float _moveSpeed = kMinSpeed;
};
