#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Saves the next rendered frame's design area to `fullPath` (JPG, or PNG for a
// ".png" name) through the director's renderer, then calls `callback(ok,
// fullPath)` on the main thread. Without a renderer the callback still comes,
// at the start of the next frame, with false.
void captureScreen(const CaptureCallback& callback, const std::string& fullPath);

}  // namespace engine
