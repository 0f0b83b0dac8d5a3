#pragma once

#include "engine/app/AppDelegate.h"

// The game's application: the launch sequence and the background/foreground
// events.
class AppDelegate : public engine::AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
