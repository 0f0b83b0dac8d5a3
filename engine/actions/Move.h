#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the node in a straight line from where it is when the move starts to
// `position`, landing on it exactly.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    // Takes the node's position as the start.
    void startWithTarget(Node* target) override;
    // Puts the node at progress `t` along the line.
    void update(float t) override;

protected:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), _end(position) {}

    // The point on the line at progress `t` (exactly the end at t = 1).
    Vec2 pointAt(float t) const;

private:
    Vec2 _start;
    Vec2 _end;
};

// Moves the node by `delta` over the duration. The move is relative to where
// the node is at each step: whatever else moved the node between steps (a
// direct set, another move) is kept, and back-and-forth loops of equal and
// opposite moves do not drift.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    // Takes the node's position as the start.
    void startWithTarget(Node* target) override;
    // Puts the node at its start plus `delta` x `t`.
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}

    // Puts the node at its start plus `offset`, first folding into the start
    // any change others made since the last step.
    void placeAt(const Vec2& offset);

    Vec2 _delta;

private:
    Vec2 _start;
    Vec2 _written;  // the position this move last gave the node
};

}  // namespace engine
