/*
 * Checks that DateTime gives the same moment whether it is built from seconds, from a local
 * calendar time or from the game clock.
 */
#include "data/DateTime.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

namespace {

TEST(DateTimeTest, SecondsAndLocalTimeAgree) {
    const std::time_t seconds = 1700000000;
    // Expected values come from localtime_r, so the test holds in whatever time zone it runs.
    std::tm expected{};
    localtime_r(&seconds, &expected);

    const DateTime fromSeconds(seconds);
    EXPECT_EQ(fromSeconds.getSeconds(), seconds);
    EXPECT_EQ(fromSeconds.getLocalTime().tm_hour, expected.tm_hour);
    EXPECT_EQ(fromSeconds.getLocalTime().tm_yday, expected.tm_yday);
    EXPECT_EQ(fromSeconds.getUtcOffset(), expected.tm_gmtoff);
    EXPECT_EQ(fromSeconds.getZoneName(), expected.tm_zone);

    std::tm broken = expected;
    broken.tm_min += 90;  // normalised into the next hours
    // In UTC the start is 22:13:20; minute 13 + 90 = 103 becomes 23:43:20.
    EXPECT_EQ(DateTime(broken).getSeconds(), seconds + 90 * 60);
}

TEST(DateTimeTest, NowFollowsTheGameClock) {
    engine::Clock::setManual(1600000000.7);
    DateTime now;
    // The fraction .7 is cut off, not rounded up.
    EXPECT_EQ(now.getSeconds(), 1600000000);
    engine::Clock::advance(30);
    now.resetToNow();
    EXPECT_EQ(now.getSeconds(), 1600000030);
    // The clock is shared by the whole process, and this test has no fixture to restore it.
    engine::Clock::setSystem();
}

}  // namespace
