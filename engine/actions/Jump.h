#pragma once

#include "engine/actions/ChangeAction.h"
#include "engine/math/Vec2.h"

namespace engine {

// The height above the straight path after progress `t` of `jumps` equal hops,
// each a parabola peaking at `height` halfway; zero at every landing.
float jumpHeightAt(float t, float height, unsigned jumps);

// Hops to `position` in `jumps` parabolic jumps of `height`, landing on it
// exactly; the path starts where the node is when the jump starts.
class JumpTo final : public ChangeAction {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);

private:
    using ChangeAction::ChangeAction;
};

// Hops by `delta` in `jumps` parabolic jumps of `height`; relative to where the
// node is at each step, like a move-by (a jump in place with delta (0, 0)
// comes back exactly to where it started).
class JumpBy final : public ChangeAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);

private:
    using ChangeAction::ChangeAction;
};

}  // namespace engine
