#pragma once

#include "engine/math/Vec2.h"

// The plane geometry both toolkits share (miniGameMath for the mini-games,
// MyMath for the rest of the game). Angles are degrees counted
// counter-clockwise from +x with y up, as the games' aiming and reflection
// rules are written; engine nodes turn clockwise-positive, so a node pointed
// along a direction from here gets the negated angle (setRotation(-a)), and
// getPtRotateBy(v, d) turns v the way a node's child turns under
// setRotation(d). The degree factor 57.29578 and pi as 3.1415925 are the
// games' own single-precision constants, kept so their edge values hold.
class PlaneGeometry {
public:
    using Vec2 = engine::Vec2;

    static constexpr float kDegreesPerRadian = 57.29578f;
    static constexpr float kPi = 3.1415925f;

    // Direction of v in (0, 360]: +x is 360, the zero vector 90.
    static float getOriginAngle(const Vec2& v);
    // A vector of length `speed` along `angle`; angles within 1° of an axis
    // give the exact axis vector.
    static Vec2 getVectorBySpeedAndAngle(float speed, float angle);
    // Square root of the single-precision sum of squares.
    static double GetPtToPtLen(const Vec2& a, const Vec2& b);
    static float getVectorLength(const Vec2& v);
    // b − a.
    static Vec2 getVectorByPoints(const Vec2& a, const Vec2& b);
    // v with its length times k, through its direction.
    static Vec2 getVectorScaleBy(const Vec2& v, float k);
    // v turned clockwise by `degrees`.
    static Vec2 getPtRotateBy(const Vec2& v, float degrees);
    // Direction of a seen from b, in (−90, 270).
    static float getIncludedAngle(const Vec2& a, const Vec2& b);
    // Signed shortest a − b on a cycle of length `period`.
    static float getCycleNumDiff(float a, float b, float period);
    static double dP(double x) { return x * x; }
    // Foot of the perpendicular from p on the line ab, each coordinate
    // truncated toward zero; a itself (truncated) when a == b.
    static Vec2 GetFootpt(const Vec2& p, const Vec2& a, const Vec2& b);
    // Distance from p to the line ab (Heron's formula); `foot` gets
    // GetFootpt. Points on the line give 0, and a == b gives |pa|.
    static double GetRealPtToLine(const Vec2& p, const Vec2& a, const Vec2& b, Vec2& foot);
    // p lies within `tolerance` of the segment ab.
    static bool IsPtInLine(const Vec2& p, const Vec2& a, const Vec2& b, float tolerance);
    // Even-odd test; a vertex or a boundary point counts as inside, no
    // vertices as outside.
    static bool IsPtInPolygon(const Vec2& p, const Vec2* polygon, int count);

protected:
    PlaneGeometry() = default;
};
