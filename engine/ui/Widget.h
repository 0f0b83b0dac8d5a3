#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutInfo.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// Base of every UI widget: a node that can take touches and report them to
// one callback as phases 0 began, 1 moved, 2 ended (released inside), 3
// cancelled (released outside, taken over by a scroll container, or cancelled
// by the system). A touch is taken only when it lands inside the widget's
// content rectangle (in its own space, so scale and rotation count), inside
// every clipping ancestor, with touch enabled and the widget and all its
// ancestors visible; the widget then claims it and, swallowing by default,
// keeps it from everything behind. A claimed touch is followed to its end even
// if the widget is hidden or its touch switched off meanwhile.
//
// Colour and opacity cascade by default. Widgets carry layout data for the
// relative layout pass (LayoutInfo).
class Widget : public Node, public LayoutInfo {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    ~Widget() override;

    // ---- touch ----
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // The one callback (replaces any earlier one; empty removes it).
    void addTouchEventListener(TouchCallback callback);
    const TouchCallback& getTouchEventListener() const { return _touchCallback; }

    // Whether `worldPoint` lies in the content rectangle (own space).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether `worldPoint` lies inside every clipping ancestor.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether the widget and every ancestor are visible.
    bool isShownOnScreen() const;

    // Positions of the current (or last) touch, in world space.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    // Whether a touch on this widget is in progress and the finger is inside.
    bool isHighlighted() const { return _highlighted; }

    // Bright (enabled) or dimmed; only buttons look different. A disabled
    // widget takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // Content size follows the picture (true) or stays where it was set
    // (false). Meaningful for image views and buttons.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // World position of the anchor point.
    Vec2 getWorldPosition() const;

    // ---- cloning ----
    // A deep copy of this widget and its widget descendants with every
    // property, layout data and touch callback; other children (plain nodes,
    // sprites, particles) are not copied. Not added anywhere; autoreleased.
    Widget* clone() const;

    // ---- scroll containers ----
    // A descendant's touch phase offered to its scrolling ancestors before the
    // descendant acts on it. Returns true when this container takes the touch
    // over; the descendant then reports cancelled and forwards the rest.
    // Default: ancestors are asked in turn, nothing is taken.
    virtual bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void setContentSize(const Size& size) override;

protected:
    Widget();
    bool init() override;

    // A new, initialised widget of the same kind (not a copy).
    virtual Widget* createCloneInstance() const;
    // Copies what the kind adds on top of the node and widget properties.
    virtual void copySpecialProperties(const Widget* model);
    // Adds clones of the model's widget children; containers with an inner
    // node put them there.
    virtual void copyClonedWidgetChildren(const Widget* model);
    // Called after the content size changed (sub-parts follow it).
    virtual void onSizeChanged();

    // Touch handlers of the widget's own listener; containers extend them.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // Reports `type` to the callback (the widget kept alive meanwhile).
    void pushTouchEvent(TouchEventType type);
    // The nearest ancestor widget, if any.
    Widget* getWidgetParent() const;

private:
    void copyProperties(const Widget* model);
    void ensureListener();
    // Offers the phase to the scroll containers above; true when one took it.
    bool offerToAncestors(TouchEventType type, Touch* touch);
    // Releases the claimed touch where it lifted and offers the last phase to
    // the containers above; true when this widget still owned the touch.
    bool releaseTouch(TouchEventType type, Touch* touch);

    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _touchCallback;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _enabled = true;
    bool _ignoreSize = false;
    bool _highlighted = false;
    bool _touchActive = false;  // a claimed touch not yet released
    bool _touchTaken = false;   // a scroll container took it over
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

}  // namespace engine
