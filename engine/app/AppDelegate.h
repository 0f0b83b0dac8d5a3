#pragma once

namespace engine {

// The game's side of the application: the three events the host delivers.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // Called once when the engine is ready: builds the first scene. Returning
    // false ends the application.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (window minimised or hidden).
    virtual void applicationDidEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
