/*
 * Holds a ball's speed, direction and state and takes the ball away again: its speed moves in
 * steps between two limits, and its removal runs from a shrink to a call on the delegate and then
 * off the parent.
 */
#include "minigames/miniKrakoutBallObj.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDelegates.h"

miniKrakoutBallObj* miniKrakoutBallObj::create(const engine::Vec2& position, float speed,
                                               float angle) {
    return engine::createWith(new miniKrakoutBallObj(), &miniKrakoutBallObj::initBall, position,
                              speed, angle);
}

bool miniKrakoutBallObj::initBall(const engine::Vec2& position, float speed, float angle) {
    if (!Sprite::init()) return false;
    setName("mini_kk_ball_0");
    miniFrameSprite::setFrame(this, "mini_kk_ball_0.png");
    setPosition(position);
    _moveSpeed = speed;
    _moveAngle = angle;
    return true;
}

void miniKrakoutBallObj::speedUp() {
    _moveSpeed = std::min(kMaxSpeed, _moveSpeed + kSpeedStep);
}

void miniKrakoutBallObj::resetSpeed() {
    _moveSpeed = std::max(kMinSpeed, _moveSpeed - kSpeedStep);
}

void miniKrakoutBallObj::ballDestory() {
    // A second call during the 0.3 s shrink finds Removed and returns, so no second shrink starts.
    if (_state != Moving) return;
    _state = Removed;
    runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.3f, 0.0f),
        engine::CallFunc::create([this] { ballDestoryed(); }),
    }));
}

void miniKrakoutBallObj::ballDestoryed() {
    // The delegate may let go of the ball; this reference keeps it alive until the removal below
    // has run.
    engine::RefPtr<miniKrakoutBallObj> self(this);
    if (_delegate) _delegate->onBallDestoryed(this);
    removeFromParentAndCleanup(true);
}
