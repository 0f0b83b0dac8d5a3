#pragma once

#include "minigames/miniEatableObj.h"

class miniFlyBirdObjDeleage;

// One thing floating in the flying bird's sky: a spinning coin (type 0) or
// a bomb (1) that bursts when touched.
class miniFlyBirdObj : public miniEatableObj {
public:
    enum Type { Coin = 0, Bomb = 1 };

    // Types other than 1 read as a coin.
    static miniFlyBirdObj* create(int type, const engine::Vec2& position);

    virtual miniFlyBirdObjDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniFlyBirdObjDeleage* delegate) { _delegate = delegate; }

private:
    miniFlyBirdObj() = default;
    void tellEaten() override;
    // A bomb bursts: its blast grows to twice its size and fades away.
    engine::FiniteTimeAction* eatenEffect() override;

    miniFlyBirdObjDeleage* _delegate = nullptr;
};
