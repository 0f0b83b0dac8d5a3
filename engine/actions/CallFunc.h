#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Calls a function at once. The function may stop or start its node's actions,
// remove its node or an ancestor with clean-up, or destroy the screen that
// owns it: the action and its node stay alive until the step returns.
class CallFunc final : public ActionInstant {
public:
    // Null (logged) for an empty function.
    static CallFunc* create(std::function<void()> function);

    // Calls the function.
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

    std::function<void()> _function;
};

// Calls a function with the node the action runs on, at once; the same
// guarantees as CallFunc.
class CallFuncN final : public ActionInstant {
public:
    // Null (logged) for an empty function.
    static CallFuncN* create(std::function<void(Node*)> function);

    // Calls the function with the node.
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : _function(std::move(function)) {}

    std::function<void(Node*)> _function;
};

}  // namespace engine
