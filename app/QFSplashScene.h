#pragma once

#include "framework/BaseLayer.h"

// The first screen: shows the splash layout and, 3 seconds after it was built,
// asks for the title screen whatever the player does. Touches and the back key
// do nothing here.
class QFSplashScene : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIQFSplash.csb";
    static constexpr float kShowSeconds = 3.0f;

    // Null when the splash layout cannot be loaded.
    static QFSplashScene* create(void* data);

    void onCreate(void* data) override;
    // Loads the splash layout as a child, then starts the hand-over timer.
    void initLayer();
    // A 3-second delay, then `execute(ExecuteHead, null)`.
    void gotoGameLayer();

protected:
    QFSplashScene() = default;
    friend class BaseLayer;  // the shared construction pattern
};
