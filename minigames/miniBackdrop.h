#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Size.h"

namespace engine {
class Node;
}

// The sky the games play under: a ground strip stretched across the view,
// cloud layers (upright from the top, or flipped and standing on a line) and
// a faint star field, all at z 0 of the game layer.
class miniBackdrop {
public:
    struct Look {
        int ground = 1;                    // "MiniGames/mini_bggrd_0<ground>.png"
        bool cloudsOnTop = false;          // hanging from the top edge
        std::vector<float> flippedClouds;  // y of each flipped layer's bottom
        bool stars = true;
        float starsTop = -1;  // top edge of the stars; < 0: the view's top
        std::uint8_t starsOpacity = 166;
    };

    static void add(engine::Node* parent, const engine::Size& view, const Look& look);
};
