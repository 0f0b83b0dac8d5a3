#pragma once

#include "bots/BotHands.h"
#include "engine/math/Vec2.h"

namespace bots {

// Taps and drags that span frames, as a finger makes them: a tap is down in
// one frame and up in the next, a drag is down, one move a frame along the
// line, and up. Call step() once a frame before looking for the next move;
// while it is busy the gesture is still going on.
class Finger {
public:
    explicit Finger(BotHands& hands) : _hands(hands) {}

    // False (nothing sent) while busy or when the press reaches no game.
    bool tap(const engine::Vec2& at);
    bool drag(const engine::Vec2& from, const engine::Vec2& to, int moves);
    // The next part of the gesture, if any.
    void step();
    bool isBusy() const { return _left >= 0; }
    // A drag's end point may be moved while it runs (an aim that is refined).
    void retarget(const engine::Vec2& to) { _to = to; }

private:
    BotHands& _hands;
    engine::Vec2 _from;
    engine::Vec2 _to;
    int _moves = 0;
    int _left = -1;  // moves still to make; 0: only the lift; -1: idle
};

}  // namespace bots
