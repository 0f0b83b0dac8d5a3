/*
 * Each constructor and resetToNow() end in setSeconds(), which derives the calendar fields and
 * zone name from the seconds, so all three change together.
 */
#include "data/DateTime.h"

#include "engine/base/Clock.h"

DateTime::DateTime() {
    resetToNow();
}

DateTime::DateTime(const std::tm& local) {
    std::tm copy = local;
    setSeconds(std::mktime(&copy));
}

DateTime::DateTime(std::time_t seconds) {
    setSeconds(seconds);
}

void DateTime::resetToNow() {
    setSeconds(engine::Clock::nowSeconds());
}

void DateTime::setSeconds(std::time_t seconds) {
    _seconds = seconds;
    _local = std::tm{};
    localtime_r(&_seconds, &_local);
    _zoneName = _local.tm_zone ? _local.tm_zone : "";
    // Cleared so that getLocalTime() does not hand out the C library's pointer.
    _local.tm_zone = nullptr;
}
