#pragma once

#include <string>
#include <vector>

#include "content/compiler/ContentTables.h"

// Drawing code for the waiting hall, the stage selection, the patient notice
// and the instrument unlock dialog, in the patients' style
// (docs/content/style.md): the room with its doors, chairs, desk and nurse,
// the bubbles, hand, card and lock of the hall, the stage tiles and badges,
// one backdrop per patient, the notice card and the dialog with its buttons.
// Words are set in Comfortaa Bold (Latin) and WenQuanYi Zen Hei (Chinese).
class HallArt {
public:
    struct Picture {
        std::string sheet;  // "ImgRes/UIHall", or "-" for a loose picture
        std::string name;   // frame name, or the pack path of a loose picture
        std::string svg;
        int width = 0, height = 0;
    };

    // The room: 640 × 1136, of which the middle 960 shows on the shortest
    // screens. Layouts place the doors, chairs and desk on it.
    static constexpr int kRoomWidth = 640, kRoomHeight = 1136;
    static constexpr int kRolePrice = 900;
    static constexpr int kInstrumentPrice = 400;

    static std::vector<Picture> pictures(const ContentTables& tables);
};
