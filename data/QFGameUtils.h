#pragma once

// The game's random numbers, all from the C library's 48-bit generator
// (srand48 / lrand48), so a seeded run repeats its draws.
class QFGameUtils {
public:
    // Seeds the generator with the current time in milliseconds.
    static void initRandomSeed();
    // Uniform in [min(a, b), max(a, b)], both ends included.
    static int getRandomInt(int a, int b);
    // True about `percent` times in 100: never for 0, always above 100.
    static bool getRandomBool(int percent);
};
