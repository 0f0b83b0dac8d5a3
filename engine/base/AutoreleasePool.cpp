/*
 * Queues raw pointers without retaining them, and drops one reference per entry on a drain, so an
 * object queued twice is released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    return *Singleton<AutoreleasePool>::getUntilExit([] { return new AutoreleasePool(); });
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> pending;
    // Emptying the member first keeps additions made by destructors from invalidating the loop
    // below.
    pending.swap(_objects);
    for (Ref* object : pending)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
