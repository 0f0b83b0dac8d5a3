#pragma once

#include "engine/actions/CompositeAction.h"

namespace engine {

// The ease curves in use: the standard sine, exponential, back (overshoot
// 1.70158) and elastic (period 0.3) shapes.
enum class EaseCurve {
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    BackOut,
    ElasticOut
};

// The eased progress for `t`: exactly 0 at t = 0 and exactly 1 at t = 1 for
// every curve; back and elastic pass 1 on the way.
float easeValue(EaseCurve curve, float t);

// Plays an interval action (a move, a fade, a whole spawn or sequence) with its
// progress reshaped by a curve; the duration is the action's. A zero duration
// gives the end value at once.
class ActionEase final : public CompositeAction {
public:
    // Null (logged) for a null action.
    static ActionEase* create(EaseCurve curve, ActionInterval* action);

    // Plays the action at the eased progress.
    void update(float t) override;
    // None: the curve reshapes the part's progress.
    SteadyStep steadyStep() override { return {}; }

private:
    ActionEase(EaseCurve curve, ActionInterval* action);

    EaseCurve _curve;
};

// The ease factories under the names game code uses: EaseSineOut::create(move).
template <EaseCurve Curve>
struct Ease {
    static ActionEase* create(ActionInterval* action) { return ActionEase::create(Curve, action); }
};

using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseExponentialIn = Ease<EaseCurve::ExponentialIn>;
using EaseExponentialOut = Ease<EaseCurve::ExponentialOut>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;

}  // namespace engine
