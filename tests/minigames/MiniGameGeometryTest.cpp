/*
 * Checks the mini-games' geometry helpers and random draws against answers worked out by hand, and
 * over seeded random input. Math angles are in degrees counter-clockwise from +x, while node
 * rotation runs clockwise, and one test ties the two together. Much of the rest pins edge cases:
 * zero vectors, segments of no length, rays through corners, ties and values too large for an int.
 * The drand48 generator is shared by the whole process, so a test that draws from it sets its
 * state first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/QFGameUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "minigames/MyMath.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniGameUtils.h"

namespace {

// Records and nodes are autoreleased: the pool is drained after each case.
class MiniGameGeometry : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

using engine::Vec2;

TEST_F(MiniGameGeometry, DirectionsAreCountedCounterClockwiseInZeroToThreeSixty) {
    struct Case {
        Vec2 v;
        float angle;
    };
    // The +x axis comes out as 360, not 0, and the zero vector as 90; code that compares angles
    // has to allow for both.
    for (const Case c :
         {Case{{1, 0}, 360}, Case{{0, 0}, 90}, Case{{0, -1}, 270}, Case{{-1, 0}, 180},
          Case{{1, -1}, 315}, Case{{1, 1}, 45}, Case{{-1, 1}, 135}})
        EXPECT_NEAR(miniGameMath::getOriginAngle(c.v), c.angle, 1e-4) << c.v.x << "," << c.v.y;
}

TEST_F(MiniGameGeometry, AnglesWithinADegreeOfAnAxisGiveTheExactAxis) {
    struct Case {
        float angle;
        Vec2 v;
    };
    for (const Case c :
         {Case{90.5f, {0, 10}}, Case{0, {10, 0}}, Case{360, {10, 0}}, Case{720, {10, 0}},
          Case{-90, {0, -10}}, Case{180.9f, {-10, 0}}, Case{359.5f, {10, 0}}}) {
        const Vec2 v = MyMath::getVectorBySpeedAndAngle(10, c.angle);
        // Compared exactly on purpose: a plain cosine of 90 degrees leaves a tiny remainder, while
        // snapping gives a true 0. 720 and -90 show that whole turns are taken off first.
        EXPECT_EQ(v, c.v) << c.angle;
    }
    // A full degree from the axis is already outside the snap, so x is about 10 * cos(91) = -0.17.
    const Vec2 off = MyMath::getVectorBySpeedAndAngle(10, 91);
    EXPECT_NE(off.x, 0.0f) << "91 is not snapped";
    EXPECT_NEAR(MyMath::getOriginAngle(off), 91.0f, 1e-3);
    // Huge angles stay defined (no integer conversion).
    const Vec2 huge = MyMath::getVectorBySpeedAndAngle(10, 3e30f);
    // Only the length is checked: floats near 3e30 lie much further apart than 360, so the
    // direction means nothing.
    EXPECT_NEAR(huge.length(), 10.0f, 1e-3);
}

TEST_F(MiniGameGeometry, RotatingAPointAgreesWithANodeTurnedTheSameWay) {
    engine::Node* parent = engine::Node::create();
    for (const float degrees : {30.0f, 90.0f, -45.0f, 200.0f}) {
        parent->setRotation(degrees);
        const Vec2 local{40, 10};
        const Vec2 world = parent->convertToWorldSpaceAR(local);
        // Positive degrees turn clockwise here, as they do for a node: (40, 10) turned by 90
        // becomes (10, -40).
        const Vec2 math = miniGameMath::getPtRotateBy(local, degrees);
        EXPECT_NEAR(world.x, math.x, 1e-3) << degrees;
        EXPECT_NEAR(world.y, math.y, 1e-3) << degrees;
        // A node pointed along a math direction gets the negated angle.
        parent->setRotation(-miniGameMath::getOriginAngle({0, 1}));
        const Vec2 tip = parent->convertToWorldSpaceAR({1, 0});
        EXPECT_NEAR(tip.x, 0.0f, 1e-5);
        EXPECT_NEAR(tip.y, 1.0f, 1e-5);
    }
}

TEST_F(MiniGameGeometry, PointsOnASegmentAreOnItAndHeronNeverGivesNaN) {
    int onSegment = 0;
    srand48(3);
    for (int i = 0; i < 2000; ++i) {
        const Vec2 a{static_cast<float>(drand48() * 600), static_cast<float>(drand48() * 900)};
        const Vec2 b{static_cast<float>(drand48() * 600), static_cast<float>(drand48() * 900)};
        const float t = static_cast<float>(drand48());
        // `t` is at least 0 and below 1, so p lies on the segment but for float rounding. That
        // rounding can make the three side lengths slightly inconsistent, and Heron's formula
        // would then take the root of a negative number.
        const Vec2 p = a + (b - a) * t;
        Vec2 foot;
        const double d = MyMath::GetRealPtToLine(p, a, b, foot);
        ASSERT_FALSE(std::isnan(d));
        onSegment += MyMath::IsPtInLine(p, a, b, 2.0f);
    }
    EXPECT_EQ(onSegment, 2000);
    Vec2 foot;
    // A segment of no length counts as a point: the distance is the 3-4-5 hypotenuse and the foot
    // is that point.
    EXPECT_DOUBLE_EQ(MyMath::GetRealPtToLine({3, 4}, {0, 0}, {0, 0}, foot), 5.0);
    EXPECT_EQ(foot, Vec2{});
    EXPECT_FALSE(MyMath::IsPtInLine({50, 30}, {0, 0}, {100, 0}, 2.0f));
    EXPECT_FALSE(MyMath::IsPtInLine({130, 0}, {0, 0}, {100, 0}, 2.0f)) << "beyond the end";
    // The true foot is (5.7, 0); the fraction is dropped, so a foot can be almost 1 off in each
    // coordinate.
    EXPECT_EQ(MyMath::GetFootpt({5.7f, -3.0f}, {0, 0}, {10, 0}), (Vec2{5, 0})) << "truncated";
}

TEST_F(MiniGameGeometry, PolygonTestHandlesVerticesEdgesEmptyAndHugeHeights) {
    const Vec2 square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(miniGameMath::IsPtInPolygon({50, 50}, square, 4));
    EXPECT_FALSE(miniGameMath::IsPtInPolygon({150, 50}, square, 4));
    EXPECT_TRUE(miniGameMath::IsPtInPolygon({100, 100}, square, 4)) << "a vertex";
    EXPECT_TRUE(miniGameMath::IsPtInPolygon({100, 50}, square, 4)) << "on an edge";
    EXPECT_TRUE(miniGameMath::IsPtInPolygon({50, 0}, square, 4)) << "a vertex on the ray";
    EXPECT_FALSE(miniGameMath::IsPtInPolygon({50, 50}, square, 0));
    // A count of zero or less must be answered before the array is read, since the pointer here is
    // null.
    EXPECT_FALSE(miniGameMath::IsPtInPolygon({50, 50}, nullptr, -3));
    // Near 1e8 neighbouring floats are 8 apart, so adding 1 changes nothing; a search that moves
    // the ray by 1 until it misses the corners would never end.
    const Vec2 tall[] = {{0, 1e8f}, {200, 1e8f}, {200, 3e8f}, {0, 3e8f}};
    EXPECT_FALSE(miniGameMath::IsPtInPolygon({-10, 1e8f}, tall, 4)) << "ends where y + 1 == y";
    // At height 50 the ray meets the corners at (0, 50) and (100, 50), where counting a corner
    // once for each of its edges would upset the parity.
    const Vec2 diamond[] = {{0, 50}, {50, 0}, {100, 50}, {50, 100}};
    EXPECT_TRUE(miniGameMath::IsPtInPolygon({20, 50}, diamond, 4));
    EXPECT_FALSE(miniGameMath::IsPtInPolygon({-20, 50}, diamond, 4));
}

TEST_F(MiniGameGeometry, SegmentsMirrorsCyclesAndIncludedAngles) {
    Vec2 nearest;
    // The nearest point is held to the segment: beyond an end it is that end, 50 away by 30 and
    // 40; between the ends it is the foot, 40 away.
    EXPECT_DOUBLE_EQ(miniGameMath::ptolinesegdist({-30, 40}, {0, 0}, {100, 0}, nearest), 50.0);
    EXPECT_EQ(nearest, (Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(miniGameMath::ptolinesegdist({130, 40}, {0, 0}, {100, 0}, nearest), 50.0);
    EXPECT_EQ(nearest, (Vec2{100, 0}));
    EXPECT_DOUBLE_EQ(miniGameMath::ptolinesegdist({30, 40}, {0, 0}, {100, 0}, nearest), 40.0);
    EXPECT_EQ(nearest, (Vec2{30, 0}));
    EXPECT_EQ(miniGameMath::getSymmetry({3, 3}, {0, 0}, {10, 10}), (Vec2{3, 3}));
    const Vec2 m = miniGameMath::getSymmetry({2, 5}, {0, 0}, {10, 0});
    EXPECT_NEAR(m.x, 2, 1e-5);
    EXPECT_NEAR(m.y, -5, 1e-5);
    // The first value minus the second, taken the short way round: 350 - 10 = 340 becomes -20, and
    // -340 becomes 20.
    EXPECT_FLOAT_EQ(miniGameMath::getCycleNumDiff(350, 10, 360), -20);
    EXPECT_FLOAT_EQ(miniGameMath::getCycleNumDiff(10, 350, 360), 20);
    EXPECT_FLOAT_EQ(miniGameMath::getCycleNumDiff(190, 10, 360), 180) << "d on a tie";
    EXPECT_FLOAT_EQ(miniGameMath::getIncludedAngle({0, 10}, {0, 0}), 90);
    EXPECT_FLOAT_EQ(miniGameMath::getIncludedAngle({0, -10}, {0, 0}), 270);
    EXPECT_NEAR(miniGameMath::getIncludedAngle({-10, 0}, {0, 0}), 180, 1e-4);
    // Down and to the right gives -45, not 315, although straight down gives 270.
    EXPECT_NEAR(miniGameMath::getIncludedAngle({10, -10}, {0, 0}), -45, 1e-4);

    Vec2 out{-1, -1};
    EXPECT_EQ(MyMath::isSegCross({0, 0}, {10, 10}, {0, 10}, {10, 0}, out), 1);
    EXPECT_NEAR(out.x, 5, 1e-5);
    EXPECT_NEAR(out.y, 5, 1e-5);
    // Reset so that the next check can show that a mere touch, result 2, leaves `out` alone; only
    // the proper crossing above, result 1, is seen to fill it.
    out = {-1, -1};
    EXPECT_EQ(MyMath::isSegCross({0, 0}, {10, 0}, {10, 0}, {20, 5}, out), 2) << "a shared end";
    EXPECT_EQ(out, (Vec2{-1, -1}));
    EXPECT_EQ(MyMath::isSegCross({0, 0}, {10, 0}, {0, 5}, {10, 5}, out), 0) << "parallel";
    EXPECT_EQ(MyMath::dblcmp(5e-8), 0);
    EXPECT_EQ(MyMath::dblcmp(-2e-7), -1);
}

TEST(MiniGameRandom, TheTopDrawStaysInsideTheRange) {
    // seed48 state (low, middle, high words) whose next lrand48 is 2^31 - 1:
    // x' = (a x + c) mod 2^48 with a = 0x5DEECE66D, c = 0xB, and lrand48 = x' >> 17.
    const unsigned long long a = 0x5DEECE66DULL, c = 0xB, mask = (1ULL << 48) - 1;
    // a is odd: its inverse mod 2^48 by Newton's iteration.
    unsigned long long inverse = a;
    // An odd number is its own inverse mod 8, so the start has 3 correct bits and each round
    // doubles them: 6, 12, 24, 48. Unsigned overflow is harmless, as it keeps the low 48 bits.
    for (int i = 0; i < 6; ++i)
        inverse = (inverse * (2 - a * inverse)) & mask;
    const unsigned long long next = (0x7FFFFFFFULL << 17) | 0x1FFFF;
    // Undoes one step of the generator, giving the state just before the top draw.
    const unsigned long long x = ((next - c) * inverse) & mask;
    unsigned short state[3] = {static_cast<unsigned short>(x), static_cast<unsigned short>(x >> 16),
                               static_cast<unsigned short>(x >> 32)};
    for (const auto& [low, high] :
         std::vector<std::pair<int, int>>{{0, 3}, {0, 19}, {0, 7}, {5, 5}}) {
        // Planted again for each range, because a draw moves the state on. For 0 to 3, dividing
        // the draw by 2^31 - 1 would give 1 * 4 = 4, one past the end.
        seed48(state);
        EXPECT_EQ(miniGameUtils::getRandomInt(low, high), high);
    }
    seed48(state);
    EXPECT_EQ(lrand48(), 0x7FFFFFFFL) << "the state really gives the top draw";
    srand48(11);
    for (int i = 0; i < 1000; ++i) {
        const int r = miniGameUtils::getRandomInt(0, 7);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 7);
    }
    EXPECT_FALSE(miniGameUtils::getRandomBool(0));
    EXPECT_TRUE(miniGameUtils::getRandomBool(101));
}

}  // namespace
