#pragma once

#include "engine/actions/Move.h"

namespace engine {

// The height above the straight path after progress `t` of `jumps` equal hops,
// each a parabola peaking at `height` halfway; zero at every landing.
float jumpHeightAt(float t, float height, unsigned jumps);

// Hops to `position` in `jumps` parabolic jumps of `height`, landing on it
// exactly; the path starts where the node is when the jump starts.
class JumpTo final : public MoveTo {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);

    // Puts the node on the hop at progress `t`.
    void update(float t) override;

private:
    JumpTo(float duration, const Vec2& position, float height, unsigned jumps)
        : MoveTo(duration, position), _height(height), _jumps(jumps) {}

    float _height;
    unsigned _jumps;
};

// Hops by `delta` in `jumps` parabolic jumps of `height`; relative to where the
// node is at each step, like a move-by (a jump in place with delta (0, 0)
// comes back exactly to where it started).
class JumpBy final : public MoveBy {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);

    // Puts the node on the hop at progress `t`.
    void update(float t) override;

private:
    JumpBy(float duration, const Vec2& delta, float height, unsigned jumps)
        : MoveBy(duration, delta), _height(height), _jumps(jumps) {}

    float _height;
    unsigned _jumps;
};

}  // namespace engine
