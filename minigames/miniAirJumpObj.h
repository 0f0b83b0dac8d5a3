#pragma once

#include "minigames/miniEatableObj.h"

class miniAirJumpObjDeleage;

// One thing floating in the air jump's sky: a cloud puff (type 0, a small
// bounce), a balloon (1, a big bounce) or a rocket star (2, a boost), each
// looping four frames.
class miniAirJumpObj : public miniEatableObj {
public:
    static constexpr int kTypes = 3;

    // Types outside 0 … 2 read as 0.
    static miniAirJumpObj* create(int type, const engine::Vec2& position);

    virtual miniAirJumpObjDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniAirJumpObjDeleage* delegate) { _delegate = delegate; }

private:
    miniAirJumpObj() = default;
    void tellEaten() override;

    miniAirJumpObjDeleage* _delegate = nullptr;
};
