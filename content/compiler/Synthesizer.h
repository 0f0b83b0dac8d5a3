#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Mixes simple voices into 16-bit mono samples: each voice is one tone (or
// noise) with a pitch glide and an attack/release envelope. The noise comes
// from a fixed-seed generator, so a recipe always gives the same samples.
class Synthesizer {
public:
    static constexpr int kRate = 22050;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Voice {
        double at = 0;      // start, seconds
        double length = 0;  // seconds
        Wave wave = Wave::Sine;
        double fromHz = 440, toHz = 440;  // glides exponentially
        double gain = 0.5;                // 0 … 1
        double attack = 0.005, release = 0.05;
        double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
    };

    // "sine", "square", ...; false for an unknown name.
    static bool parseWave(const std::string& name, Wave& wave);
    // Frequency of a note name such as "C4", "F#5", "Bb3"; 0 when malformed.
    static double noteHz(const std::string& note);

    // All voices mixed; the result is as long as the last voice, soft-clipped.
    static std::vector<std::int16_t> render(const std::vector<Voice>& voices);
};
