/*
 * Lays actions end to end on a composite's clock.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!allPresent(actions, "Sequence")) return nullptr;
    std::vector<Part> parts;
    parts.reserve(actions.size());
    double at = 0.0;
    for (FiniteTimeAction* action : actions) {
        const double end = at + action->getDuration();
        parts.push_back(Part{action, at, end});
        // Durations 1, 0 and 2 give parts 0-1, 1-1 and 1-3, so an instant takes up no time.
        at = end;
    }
    return autoreleased(new Sequence(parts));
}

}  // namespace engine
