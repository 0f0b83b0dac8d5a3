#pragma once

#include <string>

namespace engine {
class Animation;
}

// Frame loops of the mini-games' sheets: frames "<stem>0.png", "<stem>1.png"
// and so on. Frames missing from the loaded sheets are left out (logged), so a
// piece with broken content shows what there is instead of failing.
class miniFrameAnimation {
public:
    // Null when no frame of the pattern is loaded.
    static engine::Animation* create(const std::string& stem, int frames, float delay);
};
