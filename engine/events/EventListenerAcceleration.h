#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

// Accelerometer readings in units of g; positive x when the device tilts to
// the right. Every enabled listener gets every reading.
class EventListenerAcceleration : public EventListener {
public:
    static EventListenerAcceleration* create();

    // `timestamp` is in seconds.
    std::function<void(double x, double y, double z, double timestamp)> onAcceleration;

private:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
