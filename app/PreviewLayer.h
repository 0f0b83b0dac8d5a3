#pragma once

#include <string>

#include "framework/BaseLayer.h"

// The otherwise empty screen a preview builds its screen or dialog on. With a
// layout file it shows that file and logs every touch its widgets report
// ("preview: Button_Play ended"), so a layout can be tried by hand or by a
// script before any screen class uses it.
class PreviewLayer : public BaseLayer {
public:
    // Clears the root layer and puts a new preview screen on it; `layoutFile`
    // may be empty. Null when the file cannot be loaded (logged).
    static PreviewLayer* show(const std::string& layoutFile = {});

    void onCreate(void* data) override;
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;

protected:
    PreviewLayer() = default;
    friend class BaseLayer;  // the shared construction pattern
};
