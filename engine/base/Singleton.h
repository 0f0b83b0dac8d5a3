#pragma once

#include <atomic>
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
        T* instance = s_instance.load(std::memory_order_acquire);
        if (!instance) {
            instance = make();
            s_instance.store(instance, std::memory_order_release);
        }
        return instance;
    }
    // Like `get`, and the instance is also freed at exit, in the reverse order
    // of first making, as function-local statics are (what its making made
    // outlives it). First use from two threads makes one instance. One call
    // site per class (its `getInstance`): each maker type keeps its own guard.
    template <typename Make>
    static T* getUntilExit(Make make) {
        static const FreeAtExit freeAtExit(make());
        return get(make);
    }
    // The instance, or null; makes none.
    static T* current() { return s_instance.load(std::memory_order_acquire); }
    // Forgets the instance, then frees it; nothing when there is none.
    static void destroy() {
        if (T* instance = s_instance.exchange(nullptr, std::memory_order_acq_rel)) free(instance);
    }
    // Forgets `instance` if it is the current one, for an instance that
    // something else owns and frees.
    static void forget(const T* instance) {
        T* expected = const_cast<T*>(instance);
        s_instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }

private:
    struct FreeAtExit {
        // Keeps the instance made by the guard's first use.
        explicit FreeAtExit(T* instance) { s_instance.store(instance, std::memory_order_release); }
        ~FreeAtExit() { destroy(); }
    };

    static void free(T* instance) {
        if constexpr (std::is_base_of_v<Ref, T>)
            instance->Ref::release();
        else
            delete instance;
    }

    // Atomic: a worker thread may look up an instance (the director, to post
    // its results) while the main thread makes or destroys it.
    static inline std::atomic<T*> s_instance = nullptr;
};

}  // namespace engine
