#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/SteadyStep.h"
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
    // One running action. All of them sit in one array in stepping order, so a
    // frame is one pass over it; a target's actions are a contiguous run.
    // Between boundaries most actions take their steady step, which needs no
    // virtual call and touches neither the composites nor their part lists.
    struct Running {
        Action* action;  // retained; null once stopped (dropped by compact)
        Node* target;
        std::uint64_t targetOrder;  // the target's place among targets
        bool paused;
        SteadyStep steady;  // asked of the action after each of its own steps
    };
    struct Target {
        std::uint64_t order;
        std::size_t live;  // running actions, those waiting in `_started` included
        bool paused;
    };

    // Calls `visit` with each live action of `target` in start order until it
    // returns true; whether one did. Safe when `visit` stops actions.
    template <typename Self, typename Visit>
    static bool forEachOf(Self& self, const Node* target, Visit visit);
    // The same for the run of `target` that has `order`.
    template <typename Self, typename Visit>
    static bool forEachOf(Self& self, const Node* target, std::uint64_t order, Visit visit);
    // Starts or ends a pass over the arrays: actions started meanwhile wait in
    // `_started`, so the pass never sees an element move.
    void beginPass() { ++_passes; }
    void endPass();
    void stopAndDrop(Running& running);
    void stepAction(Running& running, float dt);
    void setPaused(Node* target, bool paused);
    void compact();

    // The manager stepping an action right now (on the main thread). Every
    // composite asks about it at each of its parts, so no lookup on the way.
    static inline const ActionManager* s_stepping = nullptr;

    std::vector<Running> _running;  // ordered by target order, then start
    std::vector<Running> _started;  // started during a pass, merged after it
    std::unordered_map<const Node*, Target> _targets;
    std::vector<const Node*> _emptied;  // targets whose last action stopped
    std::uint64_t _nextTargetOrder = 0;
    int _passes = 0;  // passes over the arrays in progress
    Action* _current = nullptr;
    // The reference of the current action once it is stopped during its own
    // step: it stays alive until the step returns.
    RefPtr<Action> _currentHeld;
    bool _currentStopped = false;
    bool _needsCompact = false;  // a slot was emptied
};

}  // namespace engine
