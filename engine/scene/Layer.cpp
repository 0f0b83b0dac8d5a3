/*
 * Gives a node window-sized defaults and optional touch and accelerometer input. Each input is a
 * listener object made when it is switched on, whose callbacks forward to the virtual handlers, so
 * a subclass overrides handlers and need not deal with the dispatcher. Whether an input is on is
 * read from its listener, not from a separate flag. The layer is passed along at registration, and
 * Node pauses and resumes a node's listeners as it leaves and enters the stage.
 */
#include "engine/scene/Layer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

Layer::Layer() = default;
Layer::~Layer() = default;  // here, where the listener types are complete

Layer* Layer::create() {
    return createWith(new Layer(), &Layer::init);
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once: a later change of the design size does not resize existing layers.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// A listener removed behind the layer's back (everything removed at once)
// counts as off, so switching on registers a fresh one.
bool Layer::isTouchEnabled() const {
    return _touchListener && _touchListener->isRegistered();
}

void Layer::setTouchEnabled(bool enabled) {
    // Compared with the live registration, so switching on twice keeps one listener and a touch is
    // not handled twice.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        dispatcher().removeEventListener(_touchListener.get());
        _touchListener = nullptr;
        return;
    }
    // The callbacks may use `this`: the node's destructor unregisters them.
    _touchListener = EventListenerTouchOneByOne::create();
    // Applies a choice made while touch was off, when setSwallowsTouches had no listener to pass
    // it to.
    _touchListener->setSwallowTouches(_swallowsTouches);
    _touchListener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    _touchListener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    _touchListener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    _touchListener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    dispatcher().addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Layer::setSwallowsTouches(bool swallows) {
    _swallowsTouches = swallows;
    if (_touchListener) _touchListener->setSwallowTouches(swallows);
}

bool Layer::isAccelerometerEnabled() const {
    return _accelerationListener && _accelerationListener->isRegistered();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == isAccelerometerEnabled()) return;
    if (!enabled) {
        dispatcher().removeEventListener(_accelerationListener.get());
        _accelerationListener = nullptr;
        return;
    }
    // The callback below captures a raw `this`, so it relies on the same unregistering in ~Node as
    // the touch callbacks.
    _accelerationListener = EventListenerAcceleration::create();
    _accelerationListener->onAcceleration = [this](double x, double y, double z, double t) {
        onAcceleration(x, y, z, t);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(_accelerationListener.get(), this);
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onAcceleration(double, double, double, double) {}

}  // namespace engine
