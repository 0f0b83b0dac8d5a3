/*
 * Turns raw tilt readings into a steering value by scaling, a jitter threshold and a dead zone.
 */
#include "minigames/miniTiltFilter.h"

#include <algorithm>
#include <cmath>

#include "minigames/PlaneGeometry.h"

void miniTiltFilter::onReading(double x, bool active) {
    if (!active) {
        _tilt = 0.0f;
        return;
    }
    const float degrees = static_cast<float>(x) * PlaneGeometry::kDegreesPerRadian;
    if (std::fabs(degrees - _last) < 2.0f) return;
    _last = degrees;
    const float t = std::clamp(degrees / _fullTilt, -1.0f, 1.0f);
    // With 40 for full tilt, 3° gives 0.075 and so 0.
    _tilt = std::fabs(t) < 0.1f ? 0.0f : t;
}
