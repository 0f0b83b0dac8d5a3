/*
 * Creates accelerometer listeners, enabled but not yet registered for a node.
 */
#include "engine/events/EventListenerAcceleration.h"

namespace engine {

EventListenerAcceleration* EventListenerAcceleration::create() {
    return autoreleased(new EventListenerAcceleration());
}

}  // namespace engine
