#pragma once

#include <string>
#include <vector>

// Drawing code for the darts sheet ("ImgRes/MiniGames/miniDart"): the board
// on its wooden rim, the dart in hand and the dart thrown, the aiming cross
// hairs and the spread disc under them, the accuracy meter and its pointer,
// and the control wheel with its knob. The board's rings lie exactly on the
// game's scoring radii around the picture's centre, and its twenty numbered
// segments run counter-clockwise from the right-hand 6 as the game counts
// them.
class DartArt {
public:
    struct Picture {
        std::string sheet;
        std::string name;
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/MiniGames/miniDart";
    static constexpr int kBoardSize = 520;
    // Ring edges outwards: bull, outer bull, inner single, treble, outer
    // single, double.
    static constexpr double kRadii[6] = {11, 20, 108, 123, 181, 196};
    // Counter-clockwise from +x, 18° each, centred on their direction.
    static constexpr int kSegments[20] = {6,  13, 4,  18, 1,  20, 5,  12, 9,  14,
                                          11, 8,  16, 7,  19, 3,  17, 2,  15, 10};
    static constexpr int kWheelSize = 220;
    static constexpr int kKnobSize = 90;

    static std::vector<Picture> pictures();
};
