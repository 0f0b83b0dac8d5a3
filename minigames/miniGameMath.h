#pragma once

#include "minigames/PlaneGeometry.h"

// The mini-games' geometry: the shared plane helpers plus the segment
// distance and mirror image the brick breaker bounces its ball with.
class miniGameMath : public PlaneGeometry {
public:
    // Same as GetPtToPtLen.
    static double dist(Vec2 a, Vec2 b);
    // Where p projects along s→e: 0 at s, 1 at e. Needs s != e.
    static double relation(const Vec2& p, const Vec2& s, const Vec2& e);
    // Distance from p to the segment se; `nearest` gets its closest point
    // (an end when p projects beyond it). Needs s != e.
    static double ptolinesegdist(const Vec2& p, const Vec2& s, const Vec2& e, Vec2& nearest);
    // Mirror image of p in the line through a and b. Needs a != b.
    static Vec2 getSymmetry(const Vec2& p, const Vec2& a, const Vec2& b);
};
