#pragma once

#include <string>

namespace engine {
class LabelAtlas;
}

// The three digit atlases of the mini-games: 13 glyphs from '0' — the
// digits, then ':' (a gain), ';' (a loss, an abandoned score) and '<' (added
// time, the suffix of a pop-up).
class miniDigitFont {
public:
    enum class Kind {
        Small,   // "MiniGames/miniBMFontNum1.png", 22 × 29: target, best, the bar
        Large,   // "MiniGames/miniBMFontNum2.png", 34 × 45: the score
        Effect,  // "MiniGames/miniBMFontScoreEff.png", 29 × 39: pop-ups
    };
    static constexpr int kGlyphs = 13;

    // Null (logged) when the atlas is missing.
    static engine::LabelAtlas* create(Kind kind, const std::string& text);
};
