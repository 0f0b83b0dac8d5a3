#pragma once

class miniBaseGame;

// What a game id stands for: its class, target score and sprite sheet. Ids
// are 0 … 7.
class miniGameTable {
public:
    static constexpr int kGameCount = 8;
    // Every game's countdown.
    static constexpr float kTimeLimit = 60.0f;

    struct Entry {
        int targetScore;
        const char* sheet;  // "MiniGames/mini<Game>.plist"
        miniBaseGame* (*create)();
    };

    // Ids other than 1 … 7 are game 0.
    static int normalise(int id) { return id >= 1 && id < kGameCount ? id : 0; }
    // The entry of normalise(id).
    static const Entry& get(int id);
};
