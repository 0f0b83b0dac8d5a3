#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class FiniteTimeAction;
}

// A thing floating in a flying game's sky that the hero eats by touching it:
// active, then being eaten (its eaten effect plays), then finished (the game
// drops it). An active one may loop a frame animation.
class miniEatableObj : public engine::Sprite {
public:
    enum State { Active = 0, Eaten = 1, Finished = 2 };

    virtual int getObjType() const { return _objType; }
    virtual void setObjType(int type) { _objType = type; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }

    // Active only: the game hears first, then the animation stops and the
    // eaten effect plays, ending in onFinished.
    void onEatObj();
    // Done: the game may remove it.
    void onFinished();

protected:
    miniEatableObj() = default;
    // Named after `frame` without ".png", at `position`, showing `frame`
    // and looping "<loopStem>0.png" … (`loopFrames` of them, 0.15 s each)
    // when `loopFrames` > 1.
    bool initObj(int type, const engine::Vec2& position, const std::string& frame,
                 const std::string& loopStem, int loopFrames);
    // Tells the owning game the object is being eaten.
    virtual void tellEaten() = 0;
    // What plays once it is eaten (sound included); by default "mini_se_bingo"
    // and a 0.3 s fade while it shrinks to a tenth.
    virtual engine::FiniteTimeAction* eatenEffect();

private:
    int _objType = 0;
    int _state = Active;
};
