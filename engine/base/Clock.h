#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The one place the game and the engine read time from. By default it follows
// the system clocks; a test switches it to manual and moves it by hand, so an
// 11-second backup rotation or a minute in the hall takes no real time. The
// stepped director advances the manual clock by every frame's delta.
class Clock {
public:
    // Wall-clock seconds since the Unix epoch (fractional).
    static double now();
    static std::int64_t nowMilliseconds();
    // Whole seconds since the epoch, as time(nullptr) would give.
    static std::time_t nowSeconds();
    // The local calendar time of `now()`.
    static std::tm localTime();
    // Seconds on a monotonic clock, for pacing the real-time loop.
    static double monotonic();

    // Freezes time at `epochSeconds`; `advance` then moves it.
    static void setManual(double epochSeconds);
    static void advance(double seconds);
    static bool isManual();
    // Back to the system clocks.
    static void setSystem();
};

}  // namespace engine
