#pragma once

#include <string>
#include <vector>

// Drawing code for the mini-game overlay and the sticker picker, in the
// game's style (docs/content/style.md): the heads-up display, its digit
// atlases, the countdown words, the list selector's panel and the eight game
// icons with captions, the slot machine's frame and start button, the
// game-over box with its padlock, the backgrounds the games share, the shell
// game's sky and star, and the sticker picker's card, cells and lock.
class MiniGameArt {
public:
    struct Picture {
        std::string sheet;  // "ImgRes/UIDialog", or "-" for a loose picture
        std::string name;   // frame name, or the pack path of a loose picture
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr int kGameCount = 8;
    static constexpr int kIconSize = 130;
    // The three digit atlases: 13 glyphs from '0' in one row.
    static constexpr int kGlyphs = 13;

    static std::vector<Picture> pictures();
    // Game icon `id` (0 … 7) of the selector and the slot machine's reel.
    static std::string gameIcon(int id);
};
