#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame: targets in the order they first
// got an action, each target's actions in the order they were started.
// Actions are retained while they run; targets are not (a destroyed node
// removes its actions). Call-backs may stop, start, remove or destroy anything,
// including their own action and target: both are kept alive until the step
// returns, and a stopped action is never stepped again. Actions started during
// a frame's stepping are first stepped in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; `paused` applies when the target is new.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    // While an action is being stepped: whether that outermost action has been
    // stopped meanwhile (its node removed itself, say). Sequences then still
    // run the instant steps that follow, and nothing else.
    static bool isCurrentActionStopped() { return s_stepping && s_stepping->_currentStopped; }

private:
    struct TargetEntry;

    TargetEntry* findEntry(const Node* target) const;
    void stopAndDrop(TargetEntry& entry, std::size_t index);
    // Steps the action in `entry`'s slot `index`; drops it when it is done.
    void stepAction(TargetEntry& entry, std::size_t index, float dt);
    void compact();

    // The manager stepping an action right now (on the main thread). Every
    // composite asks about it at each of its parts, so no lookup on the way.
    static inline const ActionManager* s_stepping = nullptr;

    std::vector<std::unique_ptr<TargetEntry>> _entries;
    std::unordered_map<const Node*, TargetEntry*> _byTarget;
    Action* _current = nullptr;
    // The reference of the current action once it is stopped during its own
    // step: it stays alive until the step returns.
    RefPtr<Action> _currentHeld;
    bool _currentStopped = false;
    bool _updating = false;
    bool _needsCompact = false;  // a slot was emptied or an entry died
};

}  // namespace engine
