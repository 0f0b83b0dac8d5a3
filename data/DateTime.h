#pragma once

#include <ctime>
#include <string>

// A moment as whole seconds since the epoch together with its local calendar
// time (from the game's clock when taken "now").
class DateTime {
public:
    // The current time.
    DateTime();
    // The local calendar time `local`; its fields are normalised.
    explicit DateTime(const std::tm& local);
    explicit DateTime(std::time_t seconds);

    void resetToNow();

    std::time_t getSeconds() const { return _seconds; }
    // Second, minute, hour, day of month, month 0..11, years since 1900,
    // weekday, day of year and daylight-saving flag.
    const std::tm& getLocalTime() const { return _local; }
    // Seconds east of UTC.
    long getUtcOffset() const { return _local.tm_gmtoff; }
    const std::string& getZoneName() const { return _zoneName; }

private:
    void setSeconds(std::time_t seconds);

    std::time_t _seconds = 0;
    std::tm _local{};
    // A copy: the C library's zone name pointer is only valid for a while.
    std::string _zoneName;
};
