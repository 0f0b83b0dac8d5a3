/*
 * Scrolls by moving one child container inside a clipping view. Touches arrive through the view's
 * own handlers, or through interceptTouchEvent when a widget inside holds the touch, and both
 * routes feed startTracking, track and release. While a finger is down or a glide runs, update
 * measures the speed and advances the glide, then unschedules itself once neither is going on.
 * Drags, glides, jumps and resizes all place the container through moveInner, which first ends a
 * spring back.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Move.h"
#include "engine/events/Touch.h"

namespace engine {
namespace {

constexpr int kBounceActionTag = 0x5C801;

}  // namespace

ScrollView* ScrollView::create() {
    return createWith(new ScrollView(), &ScrollView::init);
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    _inner->setName("InnerContainer");
    // Called on Layout directly, because this class's own addChild would put the container inside
    // itself.
    Layout::addChild(_inner, 0);
    Layout::setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setClippingEnabled(bool) {
    Layout::setClippingEnabled(true);
}

// ---- the inner container ----

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Computed before the container is resized, since onSizeChanged passes in a reference to the
    // container's own size.
    const Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the container's top edge where it is in the view.
    const float top = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize(grown);
    // With a view 100 high and a container 300 high at y = -200, the top is at 100; growing to 500
    // gives y = 100 - 500 = -400, which still shows the top. The clamp matters when shrinking,
    // which could otherwise leave a gap below the container.
    moveInner(clampOffset(Vec2(_inner->getPositionX(), top - grown.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Asking for the current size again lets the container grow to a larger view and brings its
    // position back into range.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

float ScrollView::minOffsetX() const {
    return std::min(0.0f, getContentSize().width - _inner->getContentSize().width);
}

// Never above 0, so the bounds in clampOffset stay in the order std::clamp requires. A view of 100
// and a container of 300 give -200; a container that fits gives 0 and cannot move.
float ScrollView::minOffsetY() const {
    return std::min(0.0f, getContentSize().height - _inner->getContentSize().height);
}

Vec2 ScrollView::clampOffset(const Vec2& position) const {
    return Vec2(std::clamp(position.x, minOffsetX(), 0.0f),
                std::clamp(position.y, minOffsetY(), 0.0f));
}

void ScrollView::moveInner(const Vec2& position) {
    // A spring back still running would overwrite the new position on its next step.
    _inner->stopActionByTag(kBounceActionTag);
    _inner->setPosition(position);
}

void ScrollView::jumpTo(const Vec2& position) {
    _gliding = false;
    _velocity = Vec2();
    moveInner(position);
}

void ScrollView::jumpToTop() {
    jumpTo(Vec2(_inner->getPositionX(), minOffsetY()));
}
void ScrollView::jumpToBottom() {
    jumpTo(Vec2(_inner->getPositionX(), 0.0f));
}
void ScrollView::jumpToLeft() {
    jumpTo(Vec2(0.0f, _inner->getPositionY()));
}
void ScrollView::jumpToRight() {
    jumpTo(Vec2(minOffsetX(), _inner->getPositionY()));
}

void ScrollView::jumpToPercentVertical(float percent) {
    const float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // The percentage counts from the top, where y is at its minimum: with a minimum of -200, 25
    // percent gives -200 * 0.75 = -150.
    jumpTo(Vec2(_inner->getPositionX(), minOffsetY() * (1.0f - t)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    jumpTo(Vec2(minOffsetX() * t, _inner->getPositionY()));
}

// ---- children go into the container ----

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container cannot be removed this way; the other methods use _inner without checking it.
    if (child == _inner) return;
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

// ---- dragging ----

void ScrollView::startTracking(const Vec2& worldPoint) {
    // A touch catches a gliding container where it is.
    _gliding = false;
    _velocity = _movedSinceSample = Vec2();
    _tracking = true;
    _scrolling = false;
    _trackStart = _trackLast = worldPoint;
    scheduleUpdate();
}

bool ScrollView::track(const Vec2& worldPoint) {
    if (!_tracking) return false;
    Vec2 travel = worldPoint - _trackStart;
    if (_direction == Direction::Vertical) travel.x = 0.0f;
    if (_direction == Direction::Horizontal) travel.y = 0.0f;
    // Only travel along the scroll direction counts, so a sideways move never starts a vertical
    // scroll. Once scrolling has begun the test is skipped, and moving back near the start does
    // not end the drag.
    if (!_scrolling && travel.length() <= kDragThreshold) return false;
    _scrolling = true;
    // _trackLast stays at the start until the threshold is passed, so the first step covers the
    // whole travel: a finger going from 0 to 6 to 12 moves the container by 12, and it does not
    // lag behind.
    Vec2 delta = worldPoint - _trackLast;
    _trackLast = worldPoint;
    if (_direction == Direction::Vertical) delta.x = 0.0f;
    if (_direction == Direction::Horizontal) delta.y = 0.0f;
    // The finger moves in world units; the container in the view's.
    const Vec2 local = convertToNodeSpace(_trackLast) - convertToNodeSpace(_trackLast - delta);
    const Vec2 next = _inner->getPosition() + local;
    _movedSinceSample += local;
    moveInner(_bounce ? next : clampOffset(next));
    return true;
}

void ScrollView::release() {
    const bool wasScrolling = _scrolling;
    _tracking = false;
    _scrolling = false;
    if (!wasScrolling) return;
    // The speed of the last frames, not a move in the frame of the lift:
    // moves without a frame between them have no time to measure.
    _gliding = _velocity.length() >= kMinGlideSpeed;
    // A slow release settles at once; after a fast one, glide springs back when it runs out of
    // speed.
    if (!_gliding) springBack();
}

void ScrollView::update(float dt) {
    // The check on dt also guards the division below.
    if (_scrolling && dt > 0.0f) {
        // Smoothed, so one uneven frame does not decide the flick; a finger
        // that holds still for a few frames leaves almost no speed.
        const Vec2 sample = _movedSinceSample * (1.0f / dt);
        // A finger at 600 that then holds still leaves 180, 54 and 16.2 after three frames, which
        // is below kMinGlideSpeed.
        _velocity = _velocity * 0.3f + sample * 0.7f;
    }
    _movedSinceSample = Vec2();
    if (_gliding) glide(dt);
    // Tested after glide, which may just have ended the motion.
    if (!_tracking && !_gliding) unscheduleUpdate();
}

void ScrollView::glide(float dt) {
    const Vec2 position = _inner->getPosition();
    const bool past = clampOffset(position) != position;
    const float decay = past ? kOvershootDecayPerSecond : kGlideDecayPerSecond;
    // Raising the factor to dt makes the slowdown independent of the frame rate: two half-second
    // frames multiply the speed by about 0.367 each, together the same 0.135 as one second.
    _velocity = _velocity * std::pow(decay, dt);
    Vec2 next = position + _velocity * dt;
    if (!_bounce) {
        // An end stops the glide along that axis.
        const Vec2 clamped = clampOffset(next);
        if (clamped.x != next.x) _velocity.x = 0.0f;
        if (clamped.y != next.y) _velocity.y = 0.0f;
        next = clamped;
    }
    moveInner(next);
    if (_velocity.length() >= kMinGlideSpeed) return;
    _gliding = false;
    _velocity = Vec2();
    springBack();
}

void ScrollView::springBack() {
    if (!_bounce) return;
    const Vec2 rest = clampOffset(_inner->getPosition());
    // Already within range, so no action is needed.
    if (rest == _inner->getPosition()) return;
    Action* back = MoveTo::create(kBounceBackTime, rest);
    back->setTag(kBounceActionTag);
    _inner->runAction(back);
}

// Sees touches held by widgets inside the view. Only a Moved that scrolls is answered with true,
// which makes the widget report cancelled; Began merely starts tracking, so a tap remains the
// widget's.
bool ScrollView::interceptTouchEvent(TouchEventType type, Widget*, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            if (isTouchEnabled() && isEnabled()) startTracking(touch->getLocation());
            return false;
        case TouchEventType::Moved:
            return track(touch->getLocation());
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            release();
            return false;
    }
    return false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    startTracking(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    track(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch) {
    Layout::onTouchEnded(touch);
    release();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Layout::onTouchCancelled(touch);
    release();
}

// ---- cloning ----

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    _direction = view->_direction;
    _bounce = view->_bounce;
    // Set directly rather than through setInnerContainerSize, which would clamp against this
    // view's size before it is copied. Widget::copyProperties sets that size last, and
    // onSizeChanged then checks the range.
    _inner->setContentSize(view->_inner->getContentSize());
    _inner->setPosition(view->_inner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    // The base version would clone the model's container as an ordinary child and nest it inside
    // this one, so the container's children are cloned instead.
    for (Node* child : view->_inner->getChildren())
        if (const auto* widget = dynamic_cast<const Widget*>(child))
            if (Widget* copy = widget->clone()) _inner->addChild(copy, widget->getLocalZOrder());
}

}  // namespace engine
