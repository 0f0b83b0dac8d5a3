#pragma once

#include <string>
#include <vector>

// Drawing code for the end of a treatment and the free-gem dialogs, in the
// patients' style (docs/content/style.md): the result screen's balloons,
// words, tool bar, buttons and shutter, the 45 stickers, the gem reward with
// its digit atlas, the video button and the rate-us card. Words are set in
// Comfortaa Bold (Latin) and WenQuanYi Zen Hei (Chinese), both rounded.
class ScreenArt {
public:
    struct Picture {
        std::string sheet;  // "ImgRes/Result", or "-" for a loose picture
        std::string name;   // frame name, or the pack path of a loose picture
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr int kStickerCount = 45;
    static constexpr int kStickerSize = 110;
    // The gem counter's atlas: '/' (drawn as "+") then '0'..'9', one row.
    static constexpr int kDigitWidth = 47, kDigitHeight = 61, kDigitCount = 11;

    // Every picture of these screens.
    static std::vector<Picture> pictures();
    // Sticker `number` (1 … 45): hearts, stars, plasters, animals and more,
    // each die-cut with a white edge.
    static std::string sticker(int number);
};
