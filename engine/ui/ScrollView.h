#pragma once

#include "engine/ui/Layout.h"

namespace engine {

// A clipped window onto a larger inner container that the finger drags. Nodes
// added to the view go into the inner container. The view starts showing the
// top of the container (vertical) or its left end (horizontal), and keeps the
// top in place when the container is resized. A drag on a child widget that
// moves further than `kDragThreshold` from where it began scrolls the view
// and cancels the child's touch (phase 3); a shorter touch stays the child's.
// A flick keeps the container gliding after the finger lifts, slowing down
// until it stops or meets an end; a new touch catches it. With bounce on the
// container may be pulled (or glide) past its ends and springs back. Touch on
// by default.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal, Both };
    // Design units the finger must travel before the view takes the touch.
    static constexpr float kDragThreshold = 10.0f;
    // Seconds of the spring back after a bounce.
    static constexpr float kBounceBackTime = 0.2f;
    // The glide after a flick: its speed falls by this factor each second,
    // much faster past an end, and it stops below `kMinGlideSpeed` (design
    // units per second). A release slower than that does not glide at all.
    static constexpr float kGlideDecayPerSecond = 0.135f;
    static constexpr float kOvershootDecayPerSecond = 1e-6f;
    static constexpr float kMinGlideSpeed = 40.0f;

    static ScrollView* create();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }

    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view itself.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The container's position (its bottom-left corner in the view).
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top, 100 = bottom.
    void jumpToPercentVertical(float percent);
    // 0 = left end, 100 = right end.
    void jumpToPercentHorizontal(float percent);
    // Whether the view is being dragged by a finger.
    bool isScrolling() const { return _scrolling; }
    // Whether the container is gliding on after a flick.
    bool isGliding() const { return _gliding; }

    // Into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Always clips.
    void setClippingEnabled(bool enabled) override;
    bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    // Samples the finger's speed while dragging; moves the glide.
    void update(float dt) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The container position range along each axis: x in [minX, 0], y in
    // [minY, 0] (minimum when the far end shows).
    float minOffsetX() const;
    float minOffsetY() const;

private:
    void startTracking(const Vec2& worldPoint);
    // Follows the finger; true once the drag has passed the threshold.
    bool track(const Vec2& worldPoint);
    void release();
    void glide(float dt);
    void springBack();
    // Ends any glide and moves the container there (for the jumps).
    void jumpTo(const Vec2& position);
    void moveInner(const Vec2& position);
    Vec2 clampOffset(const Vec2& position) const;

    Layout* _inner = nullptr;  // a child
    Direction _direction = Direction::Vertical;
    bool _bounce = false;
    bool _tracking = false;
    bool _scrolling = false;
    bool _gliding = false;
    Vec2 _trackStart;
    Vec2 _trackLast;
    Vec2 _movedSinceSample;  // container travel since the last frame, view units
    Vec2 _velocity;          // view units per second
};

}  // namespace engine
