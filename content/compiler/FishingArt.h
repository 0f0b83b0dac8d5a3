#pragma once

#include <string>
#include <vector>

// Drawing code for the fishing game: its sheet ("ImgRes/MiniGames/miniFishing")
// with the boat in two parts (the hull with the fisher behind the line, the
// bow with the pulley in front of it), the line, the hook open and shut, six
// kinds of fish drawn facing left with their caught faces, the deep water
// behind them and the sea bed (see-through water over an opaque floor) that
// lies over them; and the loose bubble the rising bubbles are made of.
class FishingArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniFishing";
    static constexpr const char* kBubble = "ImgRes/MiniGames/mini_ps_bubble1_0.png";

    static std::vector<Picture> pictures();
};
