#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// The one instance of `T` behind a class's own `getInstance` (and
// `destroyInstance` where it has one). The class hands over a maker, a lambda
// that calls its private constructor:
//     return Singleton<QFSound>::get([] { return new QFSound(); });
// A reference-counted instance is freed by `release`, any other by `delete`.
template <typename T>
class Singleton {
public:
    // The instance; the first call, and the first after `destroy`, makes it
    // with `make()` (a maker giving null leaves none, and the next call tries
    // again). Whatever is left at exit is never freed.
    template <typename Make>
    static T* get(Make make) {
        if (!s_instance) s_instance = make();
        return s_instance;
    }
    // Like `get`, and the instance is also freed at exit, in the reverse order
    // of first making, as function-local statics are (what its making made
    // outlives it). First use from two threads makes one instance. One call
    // site per class (its `getInstance`): each maker type keeps its own guard.
    template <typename Make>
    static T* getUntilExit(Make make) {
        static const FreeAtExit freeAtExit(s_instance = make());
        if (!s_instance) s_instance = make();
        return s_instance;
    }
    // The instance, or null; makes none.
    static T* current() { return s_instance; }
    // Forgets the instance, then frees it; nothing when there is none.
    static void destroy() {
        if (T* instance = std::exchange(s_instance, nullptr)) free(instance);
    }
    // Forgets `instance` if it is the current one, for an instance that
    // something else owns and frees.
    static void forget(const T* instance) {
        if (s_instance == instance) s_instance = nullptr;
    }

private:
    struct FreeAtExit {
        explicit FreeAtExit(T*) {}
        ~FreeAtExit() { destroy(); }
    };

    static void free(T* instance) {
        if constexpr (std::is_base_of_v<Ref, T>)
            instance->Ref::release();
        else
            delete instance;
    }

    static inline T* s_instance = nullptr;
};

}  // namespace engine
