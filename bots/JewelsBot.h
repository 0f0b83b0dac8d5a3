#pragma once

#include "bots/MiniGameBot.h"

class miniGameJewels;

namespace bots {

// Plays the jewel matching: whenever the board rests it looks at every swap
// of two neighbours (gaps in a line included), takes the one that clears the
// most jewels, the lowest on the board on a tie, and drags it: down on one
// jewel, over to its neighbour, up on the next frame. Past the target it
// stops and lets the clock run out, as every stripe it made would add 3 s.
class JewelsBot : public MiniGameBot {
public:
    using MiniGameBot::MiniGameBot;

    void act(miniBaseGame* game, float dt) override;

    struct Move {
        int row = -1, col = -1;      // the jewel dragged
        int toRow = -1, toCol = -1;  // its neighbour
        int cleared = 0;             // jewels in the lines it makes, 0 for none
    };
    // The best swap on the resting board, or one that clears nothing.
    static Move bestMove(const miniGameJewels* game);

private:
    static bool rests(const miniGameJewels* game);

    engine::Vec2 _finger;
};

}  // namespace bots
