/*
 * Serves wall and monotonic time either from the system clocks or from two hand-moved counters.
 * The mode flag and both counters share one mutex, and the readers for milliseconds, whole seconds
 * and calendar time all go through now(), so they follow the same mode.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    double wall = 0.0;       // manual wall-clock seconds
    double monotonic = 0.0;  // manual monotonic seconds
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

double Clock::now() {
    ClockState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.manual) return s.wall;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::nowMilliseconds() {
    // Floor rounds towards the past even before the epoch: -0.0005 seconds gives -1, where a plain
    // cast would give 0.
    return static_cast<std::int64_t>(std::floor(now() * 1000.0));
}

std::time_t Clock::nowSeconds() {
    return static_cast<std::time_t>(std::floor(now()));
}

std::tm Clock::localTime() {
    const std::time_t seconds = nowSeconds();
    std::tm out{};
    // Fills the caller's struct, while localtime would share one static buffer between threads.
    localtime_r(&seconds, &out);
    return out;
}

double Clock::monotonic() {
    ClockState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.manual) return s.monotonic;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setManual(double epochSeconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = true;
    // Only the wall counter is set; the monotonic one keeps its value, so a wall-clock jump does
    // not disturb pacing.
    s.wall = epochSeconds;
}

void Clock::advance(double seconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Under the system clocks an advance is dropped, not saved up for later.
    if (!s.manual) return;
    s.wall += seconds;
    s.monotonic += seconds;
}

bool Clock::isManual() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.manual;
}

void Clock::setSystem() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = false;
}

}  // namespace engine
