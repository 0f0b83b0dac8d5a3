#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

namespace testing_support {

// A running scene whose listeners write what they hear into `log` as
// "label:phase" lines, with touches dispatched straight to the dispatcher.
class TouchLogFixture : public SceneFixture {
protected:
    engine::EventDispatcher& events() { return *director->getEventDispatcher(); }

    // A touch listener on `node` logging "label:phase"; claims when `claims`.
    engine::EventListenerTouchOneByOne* listenTouch(engine::Node* node, const std::string& label,
                                                    bool claims, bool swallows = false) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, label, claims](engine::Touch*) {
            log.push_back(label + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, label](engine::Touch*) { log.push_back(label + ":moved"); };
        listener->onTouchEnded = [this, label](engine::Touch*) { log.push_back(label + ":ended"); };
        listener->onTouchCancelled = [this, label](engine::Touch*) {
            log.push_back(label + ":cancelled");
        };
        events().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Began, moved and ended of finger 1.
    void tap() {
        events().dispatchTouchBegan(1, {10, 10});
        events().dispatchTouchMoved(1, {20, 20});
        events().dispatchTouchEnded(1, {30, 30});
    }

    // The lines logged since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

}  // namespace testing_support
