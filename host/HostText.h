#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

// Lines of text for the host's overlays, set in the system's TrueType font
// (the CJK one when the text needs it): the game's fonts are content the host
// knows nothing about.
class HostText {
public:
    // An autoreleased sprite showing `text`; null when no font could be opened
    // or the text is empty (the overlay then shows without words).
    static engine::Sprite* createLabel(const std::string& text, int pointSize,
                                       const engine::Color3B& color);
};
