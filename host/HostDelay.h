#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

// Runs `fn` once, `seconds` of game time from now (at the next frame for 0),
// on the main thread; dropped when `target` is destroyed first. A pending call
// under the same key is replaced and starts over.
inline void runAfter(engine::Ref* target, double seconds, const std::string& key,
                     std::function<void()> fn) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(key, target);
    scheduler->schedule([fn = std::move(fn)](float) { fn(); }, target, 0.0f, 0,
                        static_cast<float>(seconds), false, key);
}
