#pragma once

#include <cassert>

namespace engine {

// Base of every reference-counted engine and game object. A new object starts
// with one reference; `release` destroys it when the count reaches zero.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: the frame loop takes and drops references around every step.
    void retain() {
        assert(_referenceCount > 0 && "retain of a destroyed object");
        ++_referenceCount;
    }
    void release() {
        assert(_referenceCount > 0 && "release of a destroyed object");
        if (--_referenceCount == 0) delete this;
    }
    // Hands the initial reference to the auto-release pool, which drops it at
    // the end of the current frame unless something retained the object.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Typed `autorelease` for the `create` factories.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
