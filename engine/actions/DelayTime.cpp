#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(builtIn(new DelayTime(duration), SteadyKind::Delay));
}

}  // namespace engine
