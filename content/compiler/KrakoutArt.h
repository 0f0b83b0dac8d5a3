#pragma once

#include <string>
#include <vector>

// Drawing code for the brick breaker's sheet ("ImgRes/MiniGames/miniKrakout"):
// the walled play box, the paddle, the ball, seven bricks (the seventh iron,
// riveted), the gift mark and the three gifts, the rocket with its flame, the
// count-down digits and the blast. Sizes are the ones the game's rules rely
// on: a 640 × 780 box around a 600 × 740 play area, a paddle 20 tall, bricks
// filling their 50 × 25 cells, a blast as wide as its reach.
class KrakoutArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniKrakout";

    static std::vector<Picture> pictures();
};
