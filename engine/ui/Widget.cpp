/*
 * Turns touches from an event listener into phases for one callback, and clones widget trees. A
 * touch is claimed in onTouchBegan, and each later phase is offered to the ancestor widgets before
 * this widget reports it. Once an ancestor takes the touch, the callback gets Canceled and nothing
 * more, while the ancestors still receive the remaining phases. Cloning makes an empty widget of
 * the same kind, copies its properties and then its widget children.
 */
#include "engine/ui/Widget.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace engine {

Widget* Widget::create() {
    return createWith(new Widget(), &Widget::init);
}

Widget::Widget() = default;

// The node's destructor unregisters the listener.
Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---- touch ----

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    // The listener stays once made: a touch claimed before the switch-off
    // still gets its end, and began checks the flag.
    if (enabled) ensureListener();
}

// Made on first use, so widgets that never enable touch register nothing. The handlers capture a
// plain this, as a counted reference would form a cycle with the listener the widget owns.
void Widget::ensureListener() {
    if (_listener) return;
    _listener = EventListenerTouchOneByOne::create();
    // The flag may have been set before there was a listener to receive it.
    _listener->setSwallowTouches(_swallowTouches);
    _listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

void Widget::addTouchEventListener(TouchCallback callback) {
    _touchCallback = std::move(callback);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const AffineTransform world = getNodeToWorldTransform();
    // Such a transform, for example with a scale of 0, has no inverse.
    if (world.a * world.d - world.b * world.c == 0.0f) return false;  // squashed flat
    const Vec2 local = world.inverse().apply(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, so a panel's own clipping does not limit touches on the panel itself.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* panel = dynamic_cast<const Layout*>(node);
        if (panel && panel->isClippingEnabled() &&
            !panel->getClippingRect().containsPoint(worldPoint))
            return false;
    }
    return true;
}

bool Widget::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

bool Widget::offerToAncestors(TouchEventType type, Touch* touch) {
    // The nearest ancestor is asked first, and the first to take the phase ends the search, so the
    // inner of two nested scroll views wins. ScrollView answers false to Began, which lets the
    // outer one start tracking as well.
    for (Widget* ancestor = getWidgetParent(); ancestor; ancestor = ancestor->getWidgetParent()) {
        RefPtr<Widget> hold(ancestor);
        if (ancestor->interceptTouchEvent(type, this, touch)) return true;
    }
    return false;
}

bool Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {
    return false;
}

void Widget::pushTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // The callback may remove this widget from its parent, which could drop the last other
    // reference.
    RefPtr<Widget> self(this);
    const TouchCallback callback = _touchCallback;  // it may replace itself
    callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    const Vec2& location = touch->getLocation();
    // Returning false leaves the touch for listeners further back.
    if (!_touchEnabled || !_enabled || !isShownOnScreen() || !hitTest(location) ||
        !isClippingParentContainsPoint(location))
        return false;
    RefPtr<Widget> self(this);
    _touchActive = true;
    _touchTaken = false;
    _highlighted = true;
    _touchBeganPosition = _touchMovePosition = _touchEndPosition = location;
    // The answer is ignored, since containers only start tracking here; they take the touch over
    // on a later move.
    offerToAncestors(TouchEventType::Began, touch);
    pushTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!_touchActive) return;
    RefPtr<Widget> self(this);
    _touchMovePosition = touch->getLocation();
    // The container now owns the touch and needs each move to keep scrolling, but the callback
    // hears nothing.
    if (_touchTaken) {
        offerToAncestors(TouchEventType::Moved, touch);
        return;
    }
    // For a button in a scroll view, a move of 6 units is reported as Moved; at 12 the view passes
    // its threshold of 10 and the button reports Canceled. The release is then silent, so the
    // callback has seen Began, Moved, Canceled.
    if (offerToAncestors(TouchEventType::Moved, touch)) {
        _touchTaken = true;
        _highlighted = false;
        pushTouchEvent(TouchEventType::Canceled);
        return;
    }
    _highlighted = hitTest(_touchMovePosition);
    pushTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!_touchActive) return;
    RefPtr<Widget> self(this);
    // Clears the touch state before the callback runs, so isHighlighted is already false there.
    if (!releaseTouch(TouchEventType::Ended, touch)) return;
    // A finger lifted over a part that an ancestor clips away counts as outside.
    const bool inside =
        hitTest(_touchEndPosition) && isClippingParentContainsPoint(_touchEndPosition);
    pushTouchEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!_touchActive) return;
    RefPtr<Widget> self(this);
    if (releaseTouch(TouchEventType::Canceled, touch)) pushTouchEvent(TouchEventType::Canceled);
}

bool Widget::releaseTouch(TouchEventType type, Touch* touch) {
    _touchActive = false;
    _highlighted = false;
    _touchEndPosition = touch->getLocation();
    // Reads the flag and resets it for the next touch in one step.
    const bool taken = std::exchange(_touchTaken, false);
    // Offered even when the touch was taken over, because a scroll view ends its drag in this
    // phase.
    offerToAncestors(type, touch);
    return !taken;
}

// ---- properties ----

void Widget::setEnabled(bool enabled) {
    // Checked only when a touch begins, so one already claimed runs to its end.
    _enabled = enabled;
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
}

Vec2 Widget::getWorldPosition() const {
    return convertToWorldSpace(getAnchorPointInPoints());
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Runs on each call, even when the size is unchanged; ScrollView uses it to refit its
    // container.
    onSizeChanged();
}

void Widget::onSizeChanged() {}

// ---- cloning ----

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    // Clones the children in turn, so the copy reaches down through the widget descendants.
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

// Copies settings but no touch in progress: a clone made during a touch starts out unhighlighted
// and idle.
void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setLayoutParameter(model->getLayoutParameter());
    setTimelineId(model->getTimelineId());
    // Written straight to the field, so an override of setEnabled does not run on the clone.
    _enabled = model->_enabled;
    _ignoreSize = model->_ignoreSize;
    setSwallowTouches(model->_swallowTouches);
    setTouchEnabled(model->_touchEnabled);
    _touchCallback = model->_touchCallback;
    // Must come before the size: the step may build a label or resize an inner container, and
    // setting the model's size afterwards gives onSizeChanged the final state to work on.
    copySpecialProperties(model);
    setContentSize(model->getContentSize());
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    // Clones are added in the model's order and with its z orders. Containers that keep children
    // in an inner node override this.
    for (Node* child : model->getChildren())
        if (const auto* widget = dynamic_cast<const Widget*>(child))
            if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder());
}

}  // namespace engine
