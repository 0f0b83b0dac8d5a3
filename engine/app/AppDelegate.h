#pragma once

#include "engine/render/ContextAttributes.h"

namespace engine {

// The game's side of the application: the context it asks for and the three
// events the host delivers.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // The graphics context the window is opened with; asked once, before the
    // window exists.
    virtual ContextAttributes contextAttributes() const { return {}; }
    // Called once when the engine is ready: builds the first scene. Returning
    // false ends the application.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (window minimised or hidden).
    virtual void applicationDidEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
