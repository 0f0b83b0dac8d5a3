#pragma once

#include <string>

namespace engine {
class Sprite;
}

// Game pieces made from sheet frames. A frame missing from the loaded sheets
// gives an empty sprite (and a log line) instead of a null one, so a game
// with broken content still plays. Every sprite is named after its frame
// without ".png", which is how tests and tree dumps find the pieces.
class miniFrameSprite {
public:
    static engine::Sprite* create(const std::string& frame);
    // Shows `frame` on `sprite` (kept as it is when the frame is missing).
    static void setFrame(engine::Sprite* sprite, const std::string& frame);
    // "mini_kk_ball_0.png" → "mini_kk_ball_0".
    static std::string nodeName(const std::string& frame);
};
