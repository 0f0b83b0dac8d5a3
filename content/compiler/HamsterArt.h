#pragma once

#include <string>
#include <vector>

// Drawing code for the hamster whack's sheet ("ImgRes/MiniGames/miniHamster"):
// six hamsters (up and hit faces), the clock, the bomb and its burst, the
// lawn with its twelve holes, the four front lips that hide a pop-up sunk in
// the row behind, and the hill line of the sky. The lawn and lips are
// 640 × 640, laid over each other at the hole layer's origin.
class HamsterArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniHamster";

    static std::vector<Picture> pictures();
};
