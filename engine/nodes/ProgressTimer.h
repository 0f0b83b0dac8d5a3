#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// A bar that shows part of a sprite's picture in proportion to a percentage
// (0–100). Along each axis with change rate 1 the shown part grows away from
// the midpoint; with rate 0 that axis is always whole. The default, midpoint
// (0, 0) and rate (1, 0), shows the left part, so the bar empties towards the
// left. The
// node takes the sprite's size, picture and flips; its own colour, opacity,
// anchor (0.5, 0.5) and children work as on any node.
class ProgressTimer : public Node {
public:
    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _changeRate; }
    Sprite* getSprite() const { return _sprite.get(); }

    // Queues the shown part of the picture.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> _sprite;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.0f, 0.0f};
    Vec2 _changeRate{1.0f, 0.0f};
};

}  // namespace engine
