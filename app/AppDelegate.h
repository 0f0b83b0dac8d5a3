#pragma once

#include "engine/app/AppDelegate.h"

// The game's application: the context it asks for, the launch sequence and
// the background/foreground events.
class AppDelegate : public engine::AppDelegate {
public:
    // Eight bits per colour channel and alpha, a 24-bit depth and an 8-bit
    // stencil buffer.
    engine::ContextAttributes contextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
