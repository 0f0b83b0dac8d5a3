/*
 * Steps running actions from one array sorted by target order. For each slot `update` tries the
 * steady step first and falls back to the action's own step. Stopping an action only empties its
 * slot and counts its target down; `compact` erases empty slots and drained targets once no pass
 * is in progress. Actions added during a pass wait in a second array until the outermost pass
 * ends, so the first array never shifts under a loop.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A template because `Running` is private to the manager and cannot be named here.
template <typename R>
bool beforeTarget(const R& running, std::uint64_t order) {
    return running.targetOrder < order;
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

template <typename Self, typename Visit>
bool ActionManager::forEachOf(Self& self, const Node* target, Visit visit) {
    // Goes by the target's present order, so a run detached by removeAllActionsFromTarget is no
    // longer visited.
    const auto found = self._targets.find(target);
    return found != self._targets.end() && forEachOf(self, target, found->second.order, visit);
}

template <typename Self, typename Visit>
bool ActionManager::forEachOf(Self& self, const Node* target, std::uint64_t order, Visit visit) {
    // By index: `visit` may stop actions, which empties slots but moves none.
    const auto first =
        std::lower_bound(self._running.begin(), self._running.end(), order, beforeTarget<Running>);
    for (auto i = static_cast<std::size_t>(first - self._running.begin());
         i < self._running.size() && self._running[i].targetOrder == order; ++i)
        if (self._running[i].action && visit(self._running[i])) return true;
    // The waiting actions are not sorted by target, so all are scanned. The size is read each
    // time, since a visit may add more.
    for (std::size_t i = 0; i < self._started.size(); ++i)
        if (self._started[i].target == target && self._started[i].targetOrder == order &&
            self._started[i].action && visit(self._started[i]))
            return true;
    return false;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Targets A, B, A on a new manager get orders 0, 1, 0, so A's second action is placed before
    // B's run.
    const auto [found, fresh] = _targets.try_emplace(target, Target{_nextTargetOrder, 0, paused});
    if (fresh) ++_nextTargetOrder;
    Target& entry = found->second;
    ++entry.live;
    action->retain();
    const Running running{action, target, entry.order, entry.paused, {}};
    if (_passes > 0) {
        _started.push_back(running);
    } else {
        // After the target's other actions; a new target's run goes last.
        const auto at = std::upper_bound(
            _running.begin(), _running.end(), running.targetOrder,
            [](std::uint64_t order, const Running& r) { return order < r.targetOrder; });
        _running.insert(at, running);
    }
    // Comes after the registration, so a start that calls back into the manager already finds this
    // action there.
    action->startWithTarget(target);
}

void ActionManager::endPass() {
    // Passes nest, for example when a step removes other actions; only the outermost one may move
    // elements.
    if (--_passes > 0 || _started.empty()) return;
    std::vector<Running> started;
    started.swap(_started);
    for (const Running& running : started) {
        // Stopped while it was still waiting, so there is nothing left to merge.
        if (!running.action) continue;
        const auto at = std::upper_bound(
            _running.begin(), _running.end(), running.targetOrder,
            [](std::uint64_t order, const Running& r) { return order < r.targetOrder; });
        _running.insert(at, running);
    }
}

// The slot is emptied first, so a stop that calls back into the manager cannot reach the same
// action twice. `running` is not touched after the stop, which may grow `_started` and move its
// elements.
void ActionManager::stopAndDrop(Running& running) {
    Action* action = std::exchange(running.action, nullptr);
    const Node* target = running.target;
    _needsCompact = true;
    // A target removed whole has no entry left to count down.
    if (const auto found = _targets.find(target);
        found != _targets.end() && --found->second.live == 0)
        _emptied.push_back(target);
    // The hold is taken before the slot's reference is released; the other way round the action
    // could be destroyed in the middle of its step.
    if (action == _current) {
        // The step in progress finishes first; it is stopped when it returns.
        _currentHeld = action;
        action->release();
        _currentStopped = true;
        return;
    }
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    beginPass();
    // Searches just the run of the action's original target; an action not found there is left
    // alone.
    forEachOf(*this, action->getOriginalTarget(), [&](Running& running) {
        if (running.action != action) return false;
        stopAndDrop(running);
        return true;
    });
    endPass();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    beginPass();
    forEachOf(*this, target, [&](Running& running) {
        if (running.action->getTag() != tag) return false;
        stopAndDrop(running);
        // Ends the visit at the first match in start order; later actions with the same tag keep
        // running.
        return true;
    });
    endPass();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const auto found = _targets.find(target);
    if (found == _targets.end()) return;
    // Copied before the entry is erased, because the order is then the only way to find the old
    // run.
    const std::uint64_t order = found->second.order;
    // Actions started on the target from here on (even by the stops below)
    // form a new run, after every other target's.
    _targets.erase(found);
    _needsCompact = true;
    beginPass();
    forEachOf(*this, target, order, [&](Running& running) {
        stopAndDrop(running);
        return false;
    });
    endPass();
}

void ActionManager::removeAllActions() {
    beginPass();
    for (std::size_t i = 0; i < _running.size(); ++i)
        if (_running[i].action) stopAndDrop(_running[i]);
    // Actions started by the stops above land here during the pass, so walking this array second
    // catches them as well.
    for (std::size_t i = 0; i < _started.size(); ++i)
        if (_started[i].action) stopAndDrop(_started[i]);
    _targets.clear();
    endPass();
    // Returns at once inside an outer pass; the empty slots then wait for a later call.
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Action* match = nullptr;
    forEachOf(*this, target, [&](const Running& running) {
        if (running.action->getTag() != tag) return false;
        match = running.action;
        return true;
    });
    return match;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const auto found = _targets.find(target);
    return found == _targets.end() ? 0 : found->second.live;
}

void ActionManager::setPaused(Node* target, bool paused) {
    const auto found = _targets.find(target);
    if (found == _targets.end()) return;
    // Kept in the entry for actions added later, and copied to each slot so that `update` needs no
    // lookup.
    found->second.paused = paused;
    forEachOf(*this, target, [&](Running& running) {
        running.paused = paused;
        return false;
    });
}

void ActionManager::pauseTarget(Node* target) {
    setPaused(target, true);
}

void ActionManager::resumeTarget(Node* target) {
    setPaused(target, false);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const auto found = _targets.find(target);
    return found != _targets.end() && found->second.paused;
}

void ActionManager::update(float dt) {
    beginPass();
    // Actions started by this frame's steps join the array after the pass.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference holds through the step, since `_running` is neither inserted into nor
        // erased from during a pass.
        Running& running = _running[i];
        if (!running.action || running.paused) continue;
        // A steady step that takes the frame replaces the action's own step, and isDone is not
        // asked on this path.
        if (running.steady.advance(dt, *running.target)) continue;
        running.steady.settle();
        stepAction(running, dt);
    }
    endPass();
    compact();
}

void ActionManager::stepAction(Running& running, float dt) {
    // The slot's reference keeps the action alive through its step; if the
    // step stops it, stopAndDrop moves that reference to `_currentHeld`.
    Action* action = running.action;
    // Slots do not retain their targets, so this keeps the node until both the step and a
    // following stop have returned.
    const RefPtr<Node> keepTarget(running.target);
    // Restored after the step, so a manager updated from inside another one's step gives the outer
    // one its place back.
    const ActionManager* outer = std::exchange(s_stepping, this);
    _current = action;
    _currentStopped = false;
    action->step(dt);
    _current = nullptr;
    s_stepping = outer;
    // stopAndDrop has already emptied the slot and counted the target down; only the postponed
    // stop is left to do.
    if (_currentStopped) {
        _currentStopped = false;
        const RefPtr<Action> stopped = std::move(_currentHeld);
        stopped->stop();
        return;
    }
    if (action->isDone()) {
        // `_current` is null again by now, so this stops the action at once instead of postponing
        // it.
        stopAndDrop(running);
        return;
    }
    running.steady = action->steadyStep();
}

// Emptied slots and targets are dropped once per frame, so tearing down a
// screen of many nodes stays linear.
void ActionManager::compact() {
    if (_passes > 0 || !_needsCompact) return;
    _needsCompact = false;
    std::erase_if(_running, [](const Running& r) { return !r.action; });
    // A listed target may have gained an action since, or be listed twice, so its count is checked
    // again. Until its entry goes here, a target that gets a new action keeps its old order.
    for (const Node* target : _emptied)
        if (const auto found = _targets.find(target);
            found != _targets.end() && found->second.live == 0)
            _targets.erase(found);
    _emptied.clear();
}

}  // namespace engine
