/*
 * Detaches the target node with clean-up, after which an enclosing composite plays only the
 * instant parts that directly follow.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float) {
    _target->removeFromParentAndCleanup(true);
}

}  // namespace engine
