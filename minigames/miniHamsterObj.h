#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

class miniHamsterObjDeleage;

// One pop-up of the hamster whack: a hamster (kinds 2 … 7), a bomb (1) or a
// clock (0). It rises from its hole, stays, sinks; a tap while it is mostly
// up hits it. Its timings shrink with the game's speed (0 … 100).
class miniHamsterObj : public engine::Sprite {
public:
    enum State { New = 0, Up = 1, Gone = 2 };

    // The picture shown while up, and the one when hit ("" for the clock).
    static const char* upFrame(int kind);
    static const char* hitFrame(int kind);
    static engine::Vec2 holePosition(int col, int row);

    // Named after its up picture, resting at its down position.
    static miniHamsterObj* create(int kind, int col, int row);

    virtual miniHamsterObjDeleage* getDelegate() const { return _delegate; }
    virtual void setDelegate(miniHamsterObjDeleage* delegate) { _delegate = delegate; }
    virtual int getObjType() const { return _objType; }
    virtual void setObjType(int kind) { _objType = kind; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }
    virtual int getHoleCol() const { return _holeCol; }
    virtual void setHoleCol(int col) { _holeCol = col; }
    virtual int getHoleRow() const { return _holeRow; }
    virtual void setHoleRow(int row) { _holeRow = row; }
    virtual int getSpeedVal() const { return _speedVal; }
    virtual void setSpeedVal(int speed) { _speedVal = speed; }
    const engine::Vec2& getUpPos() const { return _upPos; }
    const engine::Vec2& getDownPos() const { return _downPos; }

    // Rises, stays as long, then sinks.
    void popUp();
    // Up only: sinks back and goes.
    void disappear();
    // Up only: the game hears first, then the hit picture and a fade.
    void onClickObj();
    // Leaves the field for good.
    void onFinished();

private:
    miniHamsterObj() = default;
    bool initObj(int kind, int col, int row);
    float slowness() const { return 1.0f - static_cast<float>(_speedVal) / 100.0f; }

    miniHamsterObjDeleage* _delegate = nullptr;
    int _objType = 2;
    int _state = New;
    int _holeCol = 0, _holeRow = 0;
    int _speedVal = 0;
    engine::Vec2 _upPos, _downPos;
};
