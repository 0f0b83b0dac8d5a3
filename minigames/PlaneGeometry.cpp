#include "minigames/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vec2;

float PlaneGeometry::getOriginAngle(const Vec2& v) {
    if (v.x == 0.0f) return v.y < 0.0f ? 270.0f : 90.0f;
    const float t = std::atan(v.y / v.x) * kDegreesPerRadian;
    if (v.x < 0.0f) return t + 180.0f;
    if (v.y <= 0.0f) return t + 360.0f;
    return t;
}

Vec2 PlaneGeometry::getVectorBySpeedAndAngle(float speed, float angle) {
    float a = angle - 360.0f * std::trunc(angle / 360.0f);
    if (a < 0.0f) a += 360.0f;
    // The integer part is compared (in float: no conversion of huge values).
    auto near = [a](float axis) { return std::trunc(a - axis) == 0.0f; };
    if (near(0.0f) || near(360.0f)) return {speed, 0.0f};
    if (near(90.0f)) return {0.0f, speed};
    if (near(180.0f)) return {-speed, 0.0f};
    if (near(270.0f)) return {0.0f, -speed};
    const float r = a * kPi / 180.0f;
    return {static_cast<float>(speed * std::cos(static_cast<double>(r))),
            static_cast<float>(speed * std::sin(static_cast<double>(r)))};
}

double PlaneGeometry::GetPtToPtLen(const Vec2& a, const Vec2& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float sum = dx * dx + dy * dy;
    return std::sqrt(static_cast<double>(sum));
}

float PlaneGeometry::getVectorLength(const Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 PlaneGeometry::getVectorByPoints(const Vec2& a, const Vec2& b) {
    return b - a;
}

Vec2 PlaneGeometry::getVectorScaleBy(const Vec2& v, float k) {
    const float length = getVectorLength(v) * k;
    const float theta = getOriginAngle(v) * kPi / 180.0f;
    return {length * std::cos(theta), length * std::sin(theta)};
}

Vec2 PlaneGeometry::getPtRotateBy(const Vec2& v, float degrees) {
    const float r = -degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

float PlaneGeometry::getIncludedAngle(const Vec2& a, const Vec2& b) {
    if (a.x == b.x) return a.y >= b.y ? 90.0f : 270.0f;
    float t = std::atan((b.y - a.y) / (b.x - a.x)) * kDegreesPerRadian;
    if (b.x > a.x) t += 180.0f;
    return t;
}

float PlaneGeometry::getCycleNumDiff(float a, float b, float period) {
    auto reduce = [period](float x) {
        float r = std::fmod(x, period);
        if (r < 0.0f) r += period;
        return r;
    };
    const float d = reduce(a) - reduce(b);
    const float other = d > 0.0f ? d - period : d + period;
    return std::fabs(std::trunc(other)) < std::fabs(std::trunc(d)) ? other : d;
}

Vec2 PlaneGeometry::GetFootpt(const Vec2& p, const Vec2& a, const Vec2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) return {std::trunc(a.x), std::trunc(a.y)};
    const double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    // Truncated in floating point: an integer cast of a huge or NaN value is
    // undefined.
    return {static_cast<float>(std::trunc(a.x + u * dx)),
            static_cast<float>(std::trunc(a.y + u * dy))};
}

double PlaneGeometry::GetRealPtToLine(const Vec2& p, const Vec2& a, const Vec2& b, Vec2& foot) {
    const double la = GetPtToPtLen(a, b), lb = GetPtToPtLen(p, a), lc = GetPtToPtLen(p, b);
    if (la == 0.0) {
        foot = a;
        return lb;
    }
    foot = GetFootpt(p, a, b);
    const double s = (la + lb + lc) / 2.0;
    // Rounding makes the product slightly negative for points on the line;
    // its root would be NaN and every comparison with it false.
    const double product = std::max(0.0, s * (s - la) * (s - lb) * (s - lc));
    return 2.0 * std::sqrt(product) / la;
}

bool PlaneGeometry::IsPtInLine(const Vec2& p, const Vec2& a, const Vec2& b, float tolerance) {
    Vec2 foot;
    const double d = GetRealPtToLine(p, a, b, foot);
    return GetPtToPtLen(foot, a) + GetPtToPtLen(foot, b) <= GetPtToPtLen(a, b) + 2.0 * tolerance &&
           d <= tolerance;
}

bool PlaneGeometry::IsPtInPolygon(const Vec2& p, const Vec2* polygon, int count) {
    if (!polygon || count <= 0) return false;
    Vec2 q = p;
    // A vertex on the ray moves the point up and the test starts again. Each
    // restart leaves one more vertex height behind, so more than `count`
    // restarts cannot be needed; the last pass decides whatever it meets.
    for (int pass = 0;; ++pass) {
        const bool lastPass = pass > count;
        bool restart = false;
        for (int i = 0; i < count; ++i) {
            if (polygon[i] == q) return true;
            if (!lastPass && polygon[i].y == q.y && polygon[i].x > q.x) restart = true;
        }
        if (restart) {
            // At least one float step, also where y + 1 rounds back to y.
            q.y = std::max(q.y + 1.0f, std::nextafter(q.y, std::numeric_limits<float>::max()));
            continue;
        }
        bool inside = false;
        for (int i = 0, j = count - 1; i < count; j = i++) {
            const Vec2& a = polygon[j];
            const Vec2& b = polygon[i];
            const bool straddles = (a.y > q.y && b.y < q.y) || (a.y < q.y && b.y > q.y);
            if (!straddles || std::max(a.x, b.x) < q.x) continue;
            const float x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x == q.x) return true;
            if (x > q.x) inside = !inside;
        }
        return inside;
    }
}
