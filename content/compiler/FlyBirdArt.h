#pragma once

#include <string>
#include <vector>

// Drawing code for the flying bird's sheet ("ImgRes/MiniGames/miniFlyBird"):
// a round blue bird in four flapping frames, a gold coin in four frames of a
// turn, a bomb with a lit fuse and its burst, and the ground strip, a grassy
// bank 800 wide (wider than any view, so two cover the screen while they
// scroll) whose grass line sits at the game's ground height of 140.
class FlyBirdArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniFlyBird";
    static constexpr int kGroundWidth = 800, kGroundHeight = 180;

    static std::vector<Picture> pictures();
};
