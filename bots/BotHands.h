#pragma once

#include "engine/math/Vec2.h"

namespace bots {

// The one finger and the tilt a bot plays with, as a player's hand would:
// points are design units, y up. The tests' driver sends them straight to the
// event dispatcher on a stepped clock; the desktop host posts them as the SDL
// events a window delivers, so they take the player's road through the host.
class BotHands {
public:
    virtual ~BotHands() = default;

    // The finger comes down at the point; false (and nothing sent) when it is
    // already down or the point lies where no touch reaches the game (a
    // letterbox bar).
    virtual bool touchDown(const engine::Vec2& designPoint) = 0;
    // The finger, down, slides to the point; false when it is not down.
    virtual bool touchMove(const engine::Vec2& designPoint) = 0;
    // The finger lifts at the point; false when it is not down.
    virtual bool touchUp(const engine::Vec2& designPoint) = 0;
    // Whether the finger is down.
    virtual bool isTouchDown() const = 0;
    // One accelerometer reading in g.
    virtual void tilt(double x, double y, double z = -1.0) = 0;
};

}  // namespace bots
