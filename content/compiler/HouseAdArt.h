#pragma once

#include <vector>

#include "content/compiler/ScreenArt.h"

// Drawing code for the house full-screen ad's close button (normal and
// pressed): a red round button with a white cross, in the patients' style.
class HouseAdArt {
public:
    static constexpr int kCloseSize = 72;

    static std::vector<ScreenArt::Picture> pictures();
};
