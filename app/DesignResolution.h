#pragma once

#include "engine/math/Size.h"

// The design size for a device frame of `width` x `height` pixels: always 640
// wide; 1136 high on tall screens (ratio above 1.775), 960 on wide ones (below
// 1.5), and the device's own aspect at width 640 in between.
engine::Size designResolutionFor(float width, float height);
