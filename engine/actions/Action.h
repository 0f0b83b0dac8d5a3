#pragma once

#include "engine/actions/SteadyStep.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// A change applied to a node over time. Actions are single-use: one object runs
// on one node once (composites restart their children themselves). The action
// manager steps running actions once per frame, in the order they were started.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to `target` and resets its progress. Composite actions
    // start their children here or when they reach them.
    virtual void startWithTarget(Node* target);
    // Unbinds the action from its target; called once when it finishes or is
    // stopped.
    virtual void stop();
    // Advances the action by `dt` seconds of its own clock.
    virtual void step(float dt) = 0;
    // Applies progress `t` in [0, 1] (eased or raw) to the target.
    virtual void update(float t);
    // Whether the action has reached its end.
    virtual bool isDone() const = 0;
    // True for instant actions (call-backs, remove-self, show/hide): they take
    // no time and run back to back inside sequences.
    virtual bool isInstant() const { return false; }
    // The step this action takes each frame while only one built-in interval
    // change is due, if it has one now (asked after each of its own steps).
    virtual SteadyStep steadyStep() { return {}; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a known duration: the only kind composites accept, so a
// repeat-forever can never be put inside a sequence, spawn or repeat.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // Which built-in interval change this is (None for anything else).
    SteadyKind getSteadyKind() const { return _steadyKind; }

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
    SteadyKind _steadyKind = SteadyKind::None;
};

// An action that takes `duration` seconds: each step maps the elapsed time to
// t = min(1, elapsed / duration) and calls `update(t)`; the last step lands on
// t = 1 exactly. A zero duration completes on its first step with t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Final, like isDone: subclasses shape their change through `update`, and
    // loops calling these through an ActionInterval pay no dispatch.
    void step(float dt) final;
    bool isDone() const final { return _stepped && _elapsed + kTimeEpsilon >= _duration; }
    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration);

private:
    friend class SteadyStep;

    // Absorbs float rounding so that stepping exactly `d` seconds completes a
    // `d`-second action.
    static constexpr double kTimeEpsilon = 1e-6;

    double _elapsed = 0.0;
    bool _stepped = false;
};

// An action that does its work at once: its first step calls `update(1)`.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    bool isInstant() const override { return true; }

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

}  // namespace engine
