#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

class miniBrickObjDeleage;

// One brick of the brick breaker's wall. Types 1 … 6 break at the first hit;
// type 7 is iron: a ball hit turns it into type 6, a blast breaks it at once.
// A marked brick drops its gift (1 extra balls, 2 rocket, 3 bomb) when broken.
class miniBrickObj : public engine::Sprite {
public:
    static constexpr int kIron = 7;

    enum State { Standing = 0, Breaking = 1 };

    // A brick of `type` at `position`, named "mini_kk_brick".
    static miniBrickObj* create(int type, const engine::Vec2& position);

    virtual miniBrickObjDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniBrickObjDeleage* delegate) { _delegate = delegate; }
    virtual int getBrickType() const { return _brickType; }
    // Shows the type's picture.
    virtual void setBrickType(int type);
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }
    int getRewardItem() const { return _rewardItem; }
    // Marks the brick with the gift mark (0 takes nothing away).
    void setRewardItem(int kind);

    // A ball hit it: iron turns plain, anything else breaks.
    void onBallHitted();
    // Standing only: starts breaking (shrink and fade 0.3 s) and tells the
    // game at once; the game hears again when it is gone.
    void brickBreak();
    void brickDestoryed();

private:
    miniBrickObj() = default;
    bool initBrick(int type, const engine::Vec2& position);

    miniBrickObjDeleage* _delegate = nullptr;
    int _brickType = 1;
    int _state = Standing;
    int _rewardItem = 0;
};
