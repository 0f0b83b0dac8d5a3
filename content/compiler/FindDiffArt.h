#pragma once

#include <string>
#include <vector>

// Drawing code for find the difference's sheet ("ImgRes/MiniGames/miniFindDiff"):
// ten small cartoon cards (a room, a garden, a beach, a toy shelf, a fish
// bowl, a birthday cake, a house, a snowman, a car, outer space), each as a
// pair "mini_fd_picNN_a/_b" where _b changes one clear detail, and the two
// marks laid over a judged card (a green ring, a red cross). Cards are 96 × 96
// and read at the 80 units the biggest grid shrinks them to.
class FindDiffArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniFindDiff";
    static constexpr int kCard = 96;
    static constexpr int kPairs = 10;

    static std::vector<Picture> pictures();
};
