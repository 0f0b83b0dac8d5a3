/*
 * Makes a number label from one of three digit atlases, each with its own fixed glyph size.
 */
#include "minigames/miniDigitFont.h"

#include "engine/text/LabelAtlas.h"

engine::LabelAtlas* miniDigitFont::create(Kind kind, const std::string& text) {
    struct Atlas {
        const char* file;
        int width, height;
    };
    // Rows follow the order of Kind, whose value is the index.
    static constexpr Atlas kAtlases[] = {
        {"MiniGames/miniBMFontNum1.png", 22, 29},
        {"MiniGames/miniBMFontNum2.png", 34, 45},
        {"MiniGames/miniBMFontScoreEff.png", 29, 39},
    };
    const Atlas& atlas = kAtlases[static_cast<int>(kind)];
    return engine::LabelAtlas::create(text, atlas.file, atlas.width, atlas.height, U'0');
}
