#pragma once

#include <vector>

namespace engine {

class Ref;

// The one pool of pending releases. The director drains it at the end of every
// frame; objects released that way must not be touched afterwards.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pending object once. Objects autoreleased while draining
    // (by destructors) wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
};

}  // namespace engine
