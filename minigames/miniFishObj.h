#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniObjFishingInfo.h"

class miniFishObjDeleage;

// One fish of a kind: it swims across the sea at its kind's depth (starting
// off one edge, chosen at random, and leaving by the other) or, for kinds
// that appear in place, fades in, stays a moment and fades out. Fish are
// drawn facing left; one swimming right is the picture mirrored. While it is
// on screen its kind has no other fish.
class miniFishObj : public engine::Sprite {
public:
    enum State { Free = 0, Hooked = 1, Gone = 2 };

    // Named after its swimming picture, already on its way across a sea
    // `seaWidth` wide.
    static miniFishObj* create(miniObjFishingInfo* info, float seaWidth);

    virtual miniFishObjDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniFishObjDeleage* delegate) { _delegate = delegate; }
    virtual miniObjFishingInfo* getFishInfo() const { return _fishInfo.get(); }
    virtual void setFishInfo(miniObjFishingInfo* info) { _fishInfo = info; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }
    // The kind's speed scaled down; kept with the fish, the swim uses the speed.
    virtual float getMoveSpeed() const { return _moveSpeed; }
    virtual void setMoveSpeed(float speed) { _moveSpeed = speed; }
    // Where the swim ends.
    virtual const engine::Vec2& getTagPos() const { return _tagPos; }
    void setTagPos(const engine::Vec2& position) { _tagPos = position; }

    bool isFacingRight() const { return isFlippedX(); }

    // Hooked only: landed at the boat. The game scores at once; the caught
    // face shrinks away, then the fish goes.
    void fishCaught();
    // The fish leaves the sea; its kind may spawn again after a fresh interval.
    void fishDisappeared();

private:
    miniFishObj() = default;
    bool initFish(miniObjFishingInfo* info, float seaWidth);

    miniFishObjDeleage* _delegate = nullptr;
    engine::RefPtr<miniObjFishingInfo> _fishInfo;
    int _state = Free;
    float _moveSpeed = 0.0f;
    engine::Vec2 _tagPos;
};
