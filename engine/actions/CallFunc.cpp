/*
 * Wraps functions as instant actions. `create` turns an empty function away, so `update`, reached
 * through the action's first step, calls it without a check.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function) {
        log("CallFunc: an empty function was given; nothing created");
        return nullptr;
    }
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function) {
        log("CallFuncN: an empty function was given; nothing created");
        return nullptr;
    }
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    // The node was bound by startWithTarget, so the action must have been started first.
    _function(_target);
}

}  // namespace engine
