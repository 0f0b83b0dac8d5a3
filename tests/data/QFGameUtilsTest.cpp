/*
 * Checks the random helpers and their seeding, using fixed seeds or a hand-set clock so that the
 * results repeat.
 */
#include "data/QFGameUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/Clock.h"

namespace {

TEST(QFGameUtilsTest, RandomIntIsInclusiveWhicheverWayTheBoundsCome) {
    srand48(11);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int value = QFGameUtils::getRandomInt(5, 2);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 5);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(QFGameUtils::getRandomInt(7, 7), 7);
    for (int i = 0; i < 100; ++i) {
        // The span from INT_MIN to INT_MAX does not fit in an int, so computing it there would
        // overflow.
        const int wide = QFGameUtils::getRandomInt(INT_MAX, INT_MIN);
        EXPECT_GE(wide, INT_MIN);
        EXPECT_LE(wide, INT_MAX);
    }
}

TEST(QFGameUtilsTest, RandomBoolEdgesAndRate) {
    srand48(12);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(QFGameUtils::getRandomBool(0));
        EXPECT_TRUE(QFGameUtils::getRandomBool(101));
        hits += QFGameUtils::getRandomBool(30);
    }
    // 30 percent of 2000 is 600; the standard deviation is about 20, so 90 leaves ample room.
    EXPECT_NEAR(hits, 600, 90);
}

TEST(QFGameUtilsTest, SeedComesFromTheClockInMilliseconds) {
    engine::Clock::setManual(1700000000.25);
    QFGameUtils::initRandomSeed();
    std::vector<long> seeded;
    for (int i = 0; i < 3; ++i)
        seeded.push_back(lrand48());
    // 1700000000.25 s is 1700000000250 ms. The same seed must give the same numbers, which shows
    // the fraction was not cut off.
    srand48(1700000000250L);
    for (const long value : seeded)
        EXPECT_EQ(lrand48(), value);
    // The clock setting is global and would otherwise leak into later tests.
    engine::Clock::setSystem();
}

}  // namespace
