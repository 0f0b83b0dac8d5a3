/*
 * Keeps one gesture as a countdown in _left, which an accepted press starts and step() runs down
 * to the lift.
 */
#include "bots/Finger.h"

namespace bots {

bool Finger::tap(const engine::Vec2& at) {
    return drag(at, at, 0);
}

bool Finger::drag(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    if (isBusy() || !_hands.touchDown(from)) return false;
    _from = from;
    _to = to;
    _moves = moves;
    _left = moves;
    return true;
}

void Finger::step() {
    if (!isBusy()) return;
    if (_left == 0) {
        _hands.touchUp(_to);
        _left = -1;
        return;
    }
    --_left;
    // With 4 moves t runs 0.25, 0.5, 0.75, 1, so the last move lands on _to.
    const float t = static_cast<float>(_moves - _left) / static_cast<float>(_moves);
    _hands.touchMove(_from + (_to - _from) * t);
}

}  // namespace bots
