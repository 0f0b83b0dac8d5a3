#pragma once

#include <thread>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

namespace services_tests {

// Runs director frames until `done()` holds; false when `seconds` of real time
// pass first. Network answers arrive in real time, so this waits on the real
// clock rather than a manual one.
template <typename Done>
bool runFramesUntil(Done done, double seconds = 20.0) {
    const double deadline = engine::Clock::monotonic() + seconds;
    while (!done()) {
        if (engine::Clock::monotonic() > deadline) return false;
        engine::Director::getInstance()->drawFrame(1.0f / 60.0f);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace services_tests
