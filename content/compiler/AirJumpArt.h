#pragma once

#include <string>
#include <vector>

// Drawing code for the air jump's sheet ("ImgRes/MiniGames/miniAirJump"):
// the hero, a round chick in a red scarf and goggles, in four flying frames
// (wings up to down, scarf waving) and two eating frames (beak wide open,
// then a happy gulp); and the three things floating in the sky, four frames
// each: a cloud puff (small bounce), a heart balloon (big bounce) and a
// rocket (the boost), all about 90 across to match the hero's reach.
class AirJumpArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniAirJump";

    static std::vector<Picture> pictures();
};
