#pragma once

#include <string>
#include <vector>

// Drawing code for the jewel matching sheet ("ImgRes/MiniGames/miniJewels"):
// the 610 × 610 jewel box with its 8 × 8 checker of cells (72 apart, the
// first centred 53 from the box's edges), six faceted jewels of clearly
// different shapes and colours in three looks each (plain, striped across,
// striped upright), the ring of a jewel going and the four halves of a
// stripe's blast.
class JewelsArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniJewels";
    static constexpr int kBox = 610;
    static constexpr int kJewel = 70;

    static std::vector<Picture> pictures();
};
