/*
 * Starts all parts at zero on a composite's clock, so durations 1 and 3 make a composite 3 seconds
 * long.
 */
#include "engine/actions/Spawn.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!allPresent(actions, "Spawn")) return nullptr;
    std::vector<Part> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions)
        parts.push_back(Part{action, 0.0, action->getDuration()});
    return autoreleased(new Spawn(parts));
}

}  // namespace engine
