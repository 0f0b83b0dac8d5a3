#include "engine/actions/CompositeAction.h"

#include <algorithm>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/actions/ChangeAction.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Progress arrives as a float: a part whose end lies within this fraction of
// the composite's length is taken as reached, so durations add up exactly.
constexpr double kSlack = 1e-6;

// Whether `part` played all of its own parts (plain actions always do).
bool playedWhole(const FiniteTimeAction* part) {
    const auto* composite = dynamic_cast<const CompositeAction*>(part);
    return !composite || composite->ranToEnd();
}

}  // namespace

double CompositeAction::latestEnd(const std::vector<Part>& parts) {
    double end = 0.0;
    for (const Part& part : parts)
        end = std::max(end, part.end);
    return end;
}

CompositeAction::CompositeAction(const std::vector<Part>& parts)
    : ActionInterval(static_cast<float>(latestEnd(parts))), _length(latestEnd(parts)) {
    _slots.reserve(parts.size());
    for (const Part& part : parts)
        _slots.push_back(Slot{part, part.end >= _length});
}

bool CompositeAction::allPresent(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
    if (std::find(actions.begin(), actions.end(), nullptr) == actions.end()) return true;
    log("%s: a null action was given; nothing created", kind);
    return false;
}

void CompositeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Slot& slot : _slots)
        slot.started = slot.finished = false;
    _firstOpen = 0;
}

void CompositeAction::stop() {
    for (Slot& slot : _slots)
        if (slot.started && !slot.finished) slot.part.action->stop();
    ActionInterval::stop();
}

void CompositeAction::update(float t) {
    const bool atEnd = t == 1.0f;
    const double now = static_cast<double>(t) * _length;
    const double slack = kSlack * _length;
    for (std::size_t i = _firstOpen; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (slot.finished) continue;
        const Part& part = slot.part;
        // Parts are ordered by start: none after this one is due either.
        if (!slot.started && !atEnd && now + slack < part.start) break;
        const bool finishes = atEnd || (!slot.endsLast && now + slack >= part.end);
        // A zero-length part at the very end waits for the real end, which an
        // overshooting ease passes early.
        if (!finishes && part.end <= part.start) break;
        if (runningActionStopped() && !part.action->isInstant()) return;
        if (!slot.started) {
            slot.started = true;
            part.action->startWithTarget(_target);
        }
        part.action->update(
            finishes ? 1.0f : static_cast<float>((now - part.start) / (part.end - part.start)));
        if (runningActionStopped() && !(finishes && playedWhole(part.action.get()))) return;
        if (finishes) finish(i);
    }
}

SteadyStep CompositeAction::steadyStep() {
    std::size_t i = _firstOpen;
    while (i < _slots.size() && _slots[i].finished)
        ++i;
    if (i == _slots.size()) return {};
    const Slot& playing = _slots[i];
    const Part& part = playing.part;
    if (!playing.started || part.action->getSteadyKind() == SteadyKind::None ||
        part.end <= part.start)
        return {};
    // A part ending with the composite finishes only at its real end.
    double due = playing.endsLast ? std::numeric_limits<double>::infinity() : part.end;
    while (++i < _slots.size() && _slots[i].finished) {
    }
    if (i < _slots.size()) {
        if (_slots[i].started) return {};  // two parts playing
        due = std::min(due, _slots[i].part.start);
    }
    return SteadyStep::ofPart(this, static_cast<ChangeAction*>(part.action.get()), _length,
                              kSlack * _length, part.start, part.end, due);
}

void CompositeAction::finish(std::size_t index) {
    _slots[index].finished = true;
    _slots[index].part.action->stop();
    while (_firstOpen < _slots.size() && _slots[_firstOpen].finished)
        ++_firstOpen;
}

}  // namespace engine
