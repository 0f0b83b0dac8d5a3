#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::TargetEntry {
    Node* target = nullptr;
    bool paused = false;
    std::vector<RefPtr<Action>> actions;  // null slots are dropped by compact()
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetEntry>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        _entries.push_back(std::move(fresh));
        _byTarget[target] = entry;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopAndDrop(TargetEntry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index]);
    _needsCompact = true;
    if (action.get() == _current) {
        // The step in progress finishes first; it is stopped when it returns.
        _currentHeld = std::move(action);
        _currentStopped = true;
        return;
    }
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetEntry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            stopAndDrop(*entry, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            stopAndDrop(*entry, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i]) stopAndDrop(*entry, i);
    entry->dead = true;
    _needsCompact = true;
    _byTarget.erase(target);
}

void ActionManager::removeAllActions() {
    for (const std::unique_ptr<TargetEntry>& entry : _entries) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i)
            if (entry->actions[i]) stopAndDrop(*entry, i);
        entry->dead = true;
    }
    _needsCompact = true;
    _byTarget.clear();
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const RefPtr<Action>& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    const std::size_t entryCount = _entries.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        TargetEntry& entry = *_entries[i];
        if (entry.dead || entry.paused) continue;
        const RefPtr<Node> keepTarget(entry.target);
        const std::size_t actionCount = entry.actions.size();
        for (std::size_t j = 0; j < actionCount && !entry.dead && !entry.paused; ++j)
            if (entry.actions[j]) stepAction(entry, j, dt);
    }
    _updating = false;
    compact();
}

void ActionManager::stepAction(TargetEntry& entry, std::size_t index, float dt) {
    // The slot's reference keeps the action alive through its step; if the
    // step stops it, stopAndDrop moves that reference to `_currentHeld`.
    Action* action = entry.actions[index].get();
    const ActionManager* outer = std::exchange(s_stepping, this);
    _current = action;
    _currentStopped = false;
    action->step(dt);
    _current = nullptr;
    s_stepping = outer;
    if (_currentStopped) {
        _currentStopped = false;
        const RefPtr<Action> stopped = std::move(_currentHeld);
        stopped->stop();
        return;
    }
    if (action->isDone()) {
        action->stop();
        entry.actions[index] = RefPtr<Action>();
        _needsCompact = true;
    }
}

// Emptied slots and dead entries are dropped once per frame, so tearing down a
// screen of many nodes stays linear.
void ActionManager::compact() {
    if (_updating || !_needsCompact) return;
    _needsCompact = false;
    for (const std::unique_ptr<TargetEntry>& entry : _entries) {
        std::erase_if(entry->actions, [](const RefPtr<Action>& a) { return !a; });
        if (entry->actions.empty() && !entry->dead) {
            entry->dead = true;
            _byTarget.erase(entry->target);
        }
    }
    std::erase_if(_entries, [](const std::unique_ptr<TargetEntry>& e) { return e->dead; });
}

}  // namespace engine
