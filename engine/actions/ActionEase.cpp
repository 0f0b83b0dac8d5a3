/*
 * Plays one interval action with its progress bent by a curve. The action is the single part of a
 * composite; each update runs the progress through the curve and hands the result to the
 * composite.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double curveAt(EaseCurve curve, double t) {
    switch (curve) {
        case EaseCurve::SineIn:
            return 1.0 - std::cos(t * kPi / 2.0);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2.0);
        case EaseCurve::SineInOut:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case EaseCurve::ExponentialIn:
            return std::exp2(10.0 * (t - 1.0));
        case EaseCurve::ExponentialOut:
            return 1.0 - std::exp2(-10.0 * t);
        case EaseCurve::BackOut: {
            const double u = t - 1.0;
            // Overshoots before settling: at t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 +
            // 1, about 1.088.
            return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
        }
        case EaseCurve::ElasticOut: {
            const double shift = kElasticPeriod / 4.0;
            // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 1 * -1 +
            // 1 = 0.
            return std::exp2(-10.0 * t) * std::sin((t - shift) * 2.0 * kPi / kElasticPeriod) + 1.0;
        }
    }
    // Reached only by a value outside the enum, which leaves the progress linear.
    return t;
}

}  // namespace

float easeValue(EaseCurve curve, float t) {
    // The formulas miss the ends by rounding (and the exponential ones by
    // design, 2^-10): pin them so eased actions start and land exactly.
    if (t == 0.0f || t == 1.0f) return t;
    return static_cast<float>(curveAt(curve, t));
}

ActionEase::ActionEase(EaseCurve curve, ActionInterval* action)
    : CompositeAction({Part{action, 0.0, action->getDuration()}}), _curve(curve) {}

ActionEase* ActionEase::create(EaseCurve curve, ActionInterval* action) {
    // Must come before construction, because the constructor reads the action's duration.
    if (!allPresent({action}, "ActionEase")) return nullptr;
    return autoreleased(new ActionEase(curve, action));
}

void ActionEase::update(float t) {
    CompositeAction::update(easeValue(_curve, t));
}

}  // namespace engine
