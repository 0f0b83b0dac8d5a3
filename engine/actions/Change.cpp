/*
 * Describes one built-in change as plain data, a kind with its numbers, and runs it through a
 * switch. A factory fills in the end value or the delta, `start` captures the node's current
 * values, and `apply` writes the state for a given progress, so `start` has to come first. Most
 * kinds write a value worked out from the captured start, while move-by and jump-by also follow
 * what others do to the position.
 */
#include "engine/actions/Change.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Jump.h"
#include "engine/scene/Node.h"

namespace engine {

Change Change::moveTo(const Vec2& position) {
    return {SteadyKind::MoveTo, position};
}

Change Change::moveBy(const Vec2& delta) {
    return {SteadyKind::MoveBy, delta};
}

Change Change::jumpTo(const Vec2& position, float height, unsigned jumps) {
    Change change{SteadyKind::JumpTo, position};
    change._height = height;
    change._jumps = jumps;
    return change;
}

Change Change::jumpBy(const Vec2& delta, float height, unsigned jumps) {
    Change change{SteadyKind::JumpBy, delta};
    change._height = height;
    change._jumps = jumps;
    return change;
}

Change Change::scaleTo(float scaleX, float scaleY) {
    return {SteadyKind::ScaleTo, {scaleX, scaleY}};
}

Change Change::scaleBy(float factor) {
    // The end given here is provisional: `start` replaces it with the node's scale times the
    // factor, so a node at 1.5 scaled by 2 ends at 3.
    Change change{SteadyKind::ScaleBy, {factor, factor}};
    change._factor = factor;
    return change;
}

Change Change::fadeTo(std::uint8_t opacity) {
    // Only x carries the opacity; y is unused.
    return {SteadyKind::FadeTo, {static_cast<float>(opacity), 0.0f}};
}

Change Change::rotateBy(float degrees) {
    return {SteadyKind::RotateBy, {degrees, 0.0f}};
}

Change Change::delay() {
    return {SteadyKind::Delay, {}};
}

void Change::start(const Node& target) {
    switch (_kind) {
        case SteadyKind::MoveTo:
        case SteadyKind::JumpTo:
            _from = target.getPosition();
            return;
        case SteadyKind::MoveBy:
        case SteadyKind::JumpBy:
            // Equal at the start, so the first placeAt picks up only movement made since then.
            _from = _written = target.getPosition();
            return;
        case SteadyKind::ScaleTo:
            _from = {target.getScaleX(), target.getScaleY()};
            return;
        case SteadyKind::ScaleBy:
            _from = {target.getScaleX(), target.getScaleY()};
            _to = _from * _factor;
            return;
        case SteadyKind::FadeTo:
            _from = {static_cast<float>(target.getOpacity()), 0.0f};
            return;
        case SteadyKind::RotateBy:
            // Both skews are captured, as they may differ.
            _from = {target.getRotationSkewX(), target.getRotationSkewY()};
            return;
        case SteadyKind::Delay:
        case SteadyKind::None:
            return;
    }
}

// Moves the node while keeping shifts made by others between steps. With a start of 0 and a delta
// of 100, t = 0.4 writes 40; if something then pushes the node to 45, `_from` becomes 5 and t =
// 0.5 writes 55.
void Change::placeAt(Node& target, const Vec2& offset) {
    // When nothing else moved the node this adds exactly zero, so the end
    // lands on start + delta with no error carried from earlier steps.
    _from += target.getPosition() - _written;
    target.setPosition(_from + offset);
    // Read back rather than assume: a node may adjust what it is given.
    _written = target.getPosition();
}

void Change::apply(Node& target, float t) {
    switch (_kind) {
        case SteadyKind::MoveTo:
            // std::lerp gives exactly `_to` at t = 1, so the move lands without rounding error.
            target.setPosition(std::lerp(_from.x, _to.x, t), std::lerp(_from.y, _to.y, t));
            return;
        case SteadyKind::JumpTo:
            target.setPosition(std::lerp(_from.x, _to.x, t),
                               std::lerp(_from.y, _to.y, t) + jumpHeightAt(t, _height, _jumps));
            return;
        case SteadyKind::MoveBy:
            placeAt(target, _to * t);
            return;
        case SteadyKind::JumpBy:
            placeAt(target, _to * t + Vec2{0.0f, jumpHeightAt(t, _height, _jumps)});
            return;
        case SteadyKind::ScaleTo:
        case SteadyKind::ScaleBy: {
            const float x = std::lerp(_from.x, _to.x, t);
            const float y = std::lerp(_from.y, _to.y, t);
            if (x == y) {
                target.setScale(x);
            } else {
                target.setScaleX(x);
                target.setScaleY(y);
            }
            return;
        }
        case SteadyKind::FadeTo: {
            const float value = std::lerp(_from.x, _to.x, t);
            // Progress above 1, as back and elastic curves give, can leave the byte range: 0 to
            // 255 at t = 1.2 is 306, which would wrap to 50 without the clamp.
            target.setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
            return;
        }
        case SteadyKind::RotateBy: {
            const float turn = _to.x * t;
            // With unequal skews each axis turns from its own start, so the difference between
            // them is preserved.
            if (_from.x == _from.y) {
                target.setRotation(_from.x + turn);
            } else {
                target.setRotationSkewX(_from.x + turn);
                target.setRotationSkewY(_from.y + turn);
            }
            return;
        }
        case SteadyKind::Delay:
        case SteadyKind::None:
            return;
    }
}

}  // namespace engine
