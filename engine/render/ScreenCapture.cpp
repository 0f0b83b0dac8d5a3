/*
 * Passes a capture request to the director's renderer, or reports failure through the scheduler
 * when there is none.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

void captureScreen(const CaptureCallback& callback, const std::string& fullPath) {
    Director* director = Director::getInstance();
    if (Renderer* renderer = director->getRenderer()) {
        renderer->requestCapture(fullPath, callback);
        return;
    }
    log("Screen capture to %s failed: nothing renders", fullPath.c_str());
    // The lambda copies both arguments, since the caller's references may be dead when it runs.
    if (callback)
        director->getScheduler()->performFunctionInMainThread(
            [callback, fullPath] { callback(false, fullPath); });
}

}  // namespace engine
