#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerAcceleration;
class EventListenerTouchOneByOne;
class Touch;

// A screen-sized container: its content size starts at the window size, its
// position is its bottom-left corner, and it scales and turns about its centre.
// With touch on, a one-by-one listener registered for the layer feeds the
// virtual touch handlers; with the accelerometer on, readings reach
// onAcceleration. Both listeners stay through clean-up (a layer kept alive and
// re-added answers again) and go with the layer's destruction.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;

    // Registers (or removes) the layer's touch listener.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    // Whether a touch the layer claims is kept from everything behind it. On by
    // default; may change at any time, including while a touch is down.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }

    // Registers (or removes) the layer's accelerometer listener.
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const;

    // A finger came down (location in design units); returns whether the layer
    // claims the touch, and so gets its moves and release. Claims nothing here.
    virtual bool onTouchBegan(Touch* touch);
    // A claimed touch moved; does nothing here.
    virtual void onTouchMoved(Touch* touch);
    // A claimed touch was released; does nothing here.
    virtual void onTouchEnded(Touch* touch);
    // A claimed touch was taken away by the system; does nothing here.
    virtual void onTouchCancelled(Touch* touch);
    // An accelerometer reading in units of g; does nothing here.
    virtual void onAcceleration(double x, double y, double z, double timestamp);

protected:
    Layer();
    // Sizes the layer to the window; subclasses add their content and return
    // false when it cannot be built (their create then returns null).
    bool init() override;

private:
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<EventListenerAcceleration> _accelerationListener;
    bool _swallowsTouches = true;
};

}  // namespace engine
