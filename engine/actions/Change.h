#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

class Node;

// The built-in interval changes (None for any other action).
enum class SteadyKind : std::uint8_t {
    None,
    MoveTo,
    MoveBy,
    JumpTo,
    JumpBy,
    ScaleTo,
    ScaleBy,
    FadeTo,
    RotateBy,
    Delay
};

// What a built-in change keeps from its start to its end, held by value, and
// the arithmetic of one step. Its action owns one; while nothing else is due
// the action manager steps a copy in the action's place, so a steady frame
// reads neither the action nor the composites around it.
class Change {
public:
    // No change (the empty steady step's).
    Change() = default;

    static Change moveTo(const Vec2& position);
    static Change moveBy(const Vec2& delta);
    static Change jumpTo(const Vec2& position, float height, unsigned jumps);
    static Change jumpBy(const Vec2& delta, float height, unsigned jumps);
    static Change scaleTo(float scaleX, float scaleY);
    static Change scaleBy(float factor);
    static Change fadeTo(std::uint8_t opacity);
    static Change rotateBy(float degrees);
    static Change delay();

    SteadyKind kind() const { return _kind; }
    // Takes the node's present values as the start.
    void start(const Node& target);
    // Gives the node the values at progress `t`, landing exactly on the end at
    // t = 1. Relative moves fold in whatever else moved the node since their
    // last step.
    void apply(Node& target, float t);

private:
    Change(SteadyKind kind, const Vec2& to) : _kind(kind), _to(to) {}

    // Puts the node at the start plus `offset` after folding in others' moves.
    void placeAt(Node& target, const Vec2& offset);

    SteadyKind _kind = SteadyKind::None;
    unsigned _jumps = 0;
    float _height = 0.0f;
    float _factor = 1.0f;  // scale-by
    // At the start: position, scale pair, rotation pair, or opacity in x.
    Vec2 _from;
    // The end (position, scale pair, opacity in x), a relative move's delta,
    // or a turn's degrees in x.
    Vec2 _to;
    Vec2 _written;  // relative moves: the position they last gave the node
};

}  // namespace engine
