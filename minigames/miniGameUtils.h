#pragma once

// The mini-games' random numbers: the same process-wide 48-bit generator and
// the same integer scaling as the rest of the game, so a seeded run repeats
// its draws and the top draw still stays inside the range.
class miniGameUtils {
public:
    // Uniform in [a, b], both ends included.
    static int getRandomInt(int a, int b);
    // True about `percent` times in 100.
    static bool getRandomBool(int percent);
    // Seeds the generator from the current time in milliseconds.
    static void initRandomSeed();
};
