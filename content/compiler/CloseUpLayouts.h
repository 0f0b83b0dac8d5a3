#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/compiler/LayoutDocument.h"

// The organ close-ups' layouts: the five close-up screens (the monster's foot
// has its own) with a full-screen backdrop that takes every touch, the organ,
// the symptom holder "Panel_Layout" centred on it, the tool bar and hint
// holders and the close button; the heart monitor, the stomach X-ray and the
// two foot X-rays. Their pictures come from CloseUpArt.
class CloseUpLayouts {
public:
    // Every layout with its pack path, in a fixed order.
    static std::vector<std::pair<std::string, LayoutDocument>> all();

private:
    static LayoutDocument screen(const std::string& name, const std::string& backdrop,
                                 LayoutNode organ, bool fire);
    static LayoutDocument monitor();
    static LayoutDocument stomachXray();
    static LayoutDocument footXray(bool monster);
};
