#pragma once

#include <cassert>
#include <utility>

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

// The shape of every `create` whose object initialises itself: runs
// `(object->*init)(args...)` on the new `object`; null (and the object freed)
// when that fails, else the object autoreleased. The class names its own
// `init`, so constructors and initialisers may stay protected:
//     return createWith(new Sprite(), &Sprite::init);
// An overloaded `init` is picked through a typed member pointer first.
template <typename T, typename Init, typename... Args>
T* createWith(T* object, Init init, Args&&... args) {
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->Ref::release();  // qualified: a class may have a `release` of its own
        return nullptr;
    }
    return autoreleased(object);
}

}  // namespace engine
