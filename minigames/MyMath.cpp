/*
 * Decides from the signs of cross products whether two segments cross, touch or miss each other,
 * with dot products settling the collinear cases.
 */
#include "minigames/MyMath.h"

using engine::Vec2;

// Widened before subtracting, so the differences are not rounded to float.
double MyMath::cross(const Vec2& o, const Vec2& p, const Vec2& q) {
    return (static_cast<double>(p.x) - o.x) * (static_cast<double>(q.y) - o.y) -
           (static_cast<double>(q.x) - o.x) * (static_cast<double>(p.y) - o.y);
}

double MyMath::dot(const Vec2& o, const Vec2& p, const Vec2& q) {
    return (static_cast<double>(p.x) - o.x) * (static_cast<double>(q.x) - o.x) +
           (static_cast<double>(p.y) - o.y) * (static_cast<double>(q.y) - o.y);
}

int MyMath::dblcmp(double x) {
    if (x < kEpsilon && x > -kEpsilon) return 0;
    return x > 0 ? 1 : -1;
}

int MyMath::betweenCmp(const Vec2& p, const Vec2& a, const Vec2& b) {
    return dblcmp(dot(p, a, b));
}

int MyMath::isSegCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, Vec2& out) {
    const double d1 = cross(a, b, c), d2 = cross(a, b, d);
    const double d3 = cross(c, d, a), d4 = cross(c, d, b);
    const int s1 = dblcmp(d1), s2 = dblcmp(d2), s3 = dblcmp(d3), s4 = dblcmp(d4);
    // Strictly opposite signs also keep d2 - d1 from being zero. For a (0,0), b (4,0), c (2,-1), d
    // (2,3), d1 is -4 and d2 is 12, giving (2,0).
    if (s1 * s2 < 0 && s3 * s4 < 0) {
        out = {static_cast<float>((c.x * d2 - d.x * d1) / (d2 - d1)),
               static_cast<float>((c.y * d2 - d.y * d1) / (d2 - d1))};
        return 1;
    }
    if ((s1 == 0 && betweenCmp(c, a, b) <= 0) || (s2 == 0 && betweenCmp(d, a, b) <= 0) ||
        (s3 == 0 && betweenCmp(a, c, d) <= 0) || (s4 == 0 && betweenCmp(b, c, d) <= 0))
        return 2;
    return 0;
}
