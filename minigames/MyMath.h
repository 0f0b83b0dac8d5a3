#pragma once

#include "minigames/PlaneGeometry.h"

// The plane helpers offered to the rest of the game, with segment crossing
// tests of their own (double precision, tolerance 1e-7).
class MyMath : public PlaneGeometry {
public:
    static constexpr double kEpsilon = 1e-7;

    // (p − o) × (q − o), the z component.
    static double cross(const Vec2& o, const Vec2& p, const Vec2& q);
    // (p − o) · (q − o).
    static double dot(const Vec2& o, const Vec2& p, const Vec2& q);
    static double det(double a, double b, double c, double d) { return a * d - c * b; }
    static double dotdet(double a, double b, double c, double d) { return a * c + b * d; }
    // 0 within the tolerance, else the sign.
    static int dblcmp(double x);
    // ≤ 0 when p lies between a and b or on one of them.
    static int betweenCmp(const Vec2& p, const Vec2& a, const Vec2& b);
    // 1 for a proper crossing (`out` gets the point), 2 when an end point lies
    // on the other segment (`out` untouched), else 0.
    static int isSegCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, Vec2& out);
};
