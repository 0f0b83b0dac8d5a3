/*
 * Measures a point's distance from a segment by projecting it onto the segment's line, and mirrors
 * points in a line. Both work in double and hand points back as float.
 */
#include "minigames/miniGameMath.h"

using engine::Vec2;

double miniGameMath::dist(Vec2 a, Vec2 b) {
    return GetPtToPtLen(a, b);
}

double miniGameMath::relation(const Vec2& p, const Vec2& s, const Vec2& e) {
    const double ex = e.x - s.x, ey = e.y - s.y;
    return ((p.x - s.x) * ex + (p.y - s.y) * ey) / (ex * ex + ey * ey);
}

double miniGameMath::ptolinesegdist(const Vec2& p, const Vec2& s, const Vec2& e, Vec2& nearest) {
    const double r = relation(p, s, e);
    if (r < 0.0) {
        nearest = s;
        return dist(p, s);
    }
    if (r > 1.0) {
        nearest = e;
        return dist(p, e);
    }
    nearest = {static_cast<float>(s.x + r * (static_cast<double>(e.x) - s.x)),
               static_cast<float>(s.y + r * (static_cast<double>(e.y) - s.y))};
    return dist(p, nearest);
}

Vec2 miniGameMath::getSymmetry(const Vec2& p, const Vec2& a, const Vec2& b) {
    // The line is Ax + By + C = 0. For a (0, 0) and b (0, 10), A is 10, B and C are 0, and p (3,
    // 4) becomes (-3, 4).
    double A = static_cast<double>(b.y) - a.y;
    double B = static_cast<double>(a.x) - b.x;
    double C = static_cast<double>(a.y) * b.x - static_cast<double>(a.x) * b.y;
    // Flipping all three signs keeps the same line, and the formulas use only products of two of
    // them.
    if (b.y < a.y) {
        A = -A;
        B = -B;
        C = -C;
    }
    const double D = A * A + B * B;
    const double x = ((B * B - A * A) * p.x - 2 * A * B * p.y - 2 * A * C) / D;
    const double y = ((A * A - B * B) * p.y - 2 * A * B * p.x - 2 * B * C) / D;
    return {static_cast<float>(x), static_cast<float>(y)};
}
