#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Whether the action being stepped right now was stopped during this step:
// its node removed itself with clean-up, or a call-back stopped the node's
// actions. Composites then play only the instant work that follows.
inline bool runningActionStopped() {
    return ActionManager::isCurrentActionStopped();
}

// An interval action that plays other actions ("parts") on its own clock. Each
// part has a start and an end in seconds: back to back in a sequence or a
// repeat, all from zero in a spawn, one part for an ease. A part starts when
// its time comes and finishes with progress exactly 1 once its end has passed,
// so one long frame can finish one part and carry the rest of the time into
// the next. Parts that end together with the composite finish only when the
// composite does: an overshooting ease (back, elastic) keeps moving them past
// 1 and back, and the last step still lands on their end values.
//
// When the running action is stopped in the middle of a step, the instant
// parts that directly follow still run in that same step (the call-backs after
// a remove-self); the first part that takes time ends the step, and enclosing
// composites stop there too.
class CompositeAction : public ActionInterval {
public:
    // Binds the composite and rewinds its parts; each part starts when reached.
    void startWithTarget(Node* target) override;
    // Stops the parts still playing.
    void stop() override;
    // Plays every part due at progress `t`; an ease may pass values outside
    // [0, 1], and only t == 1 marks the real end.
    void update(float t) override;
    // The step of the one part playing, while no other is due, when that
    // part is a built-in change.
    SteadyStep steadyStep() override;

    // False when a stop in the middle of a step left some part unplayed.
    bool ranToEnd() const { return _firstOpen == _slots.size(); }

protected:
    // One action placed on the composite's clock, in seconds.
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start = 0.0;
        double end = 0.0;
    };

    // `parts` are ordered by start; the composite lasts until the latest end.
    explicit CompositeAction(const std::vector<Part>& parts);

    // Logs a line naming `kind` and returns false if any action is null.
    static bool allPresent(const std::vector<FiniteTimeAction*>& actions, const char* kind);

private:
    struct Slot {
        Part part;
        bool endsLast = false;  // ends together with the composite
        bool started = false;
        bool finished = false;
    };

    static double latestEnd(const std::vector<Part>& parts);
    void finish(std::size_t index);

    std::vector<Slot> _slots;
    double _length = 0.0;        // latest end, in seconds
    std::size_t _firstOpen = 0;  // every slot before it has finished
};

}  // namespace engine
