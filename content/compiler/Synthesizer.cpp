/*
 * Turns a list of timed voices into one buffer of 16-bit samples. render adds the voices into a
 * shared buffer of doubles and limits only the finished sum, so overlapping voices meet before any
 * rounding. parseWave and noteHz turn text into the waveform and pitch a voice needs, and report
 * bad text through their return values.
 */
#include "content/compiler/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

// Leaves wave untouched when the name is unknown, so a value the caller set beforehand survives.
bool Synthesizer::parseWave(const std::string& name, Wave& wave) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                      {"square", Wave::Square},
                                                      {"triangle", Wave::Triangle},
                                                      {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise}};
    const auto it = waves.find(name);
    if (it == waves.end()) return false;
    wave = it->second;
    return true;
}

double Synthesizer::noteHz(const std::string& note) {
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    if (note.size() < 2 || !steps.contains(note[0])) return 0;
    int semitone = steps.at(note[0]);
    std::size_t at = 1;
    if (note[at] == '#')
        ++semitone, ++at;
    else if (note[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit from 0 to 8 must remain. For "C#", at is already 2, so the length
    // test fails before note[at] is read.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return 0;
    // C5 gives -9 + 12 = 3, and 440 * 2^(3/12) is about 523.25 Hz.
    semitone += (note[at] - '4') * 12;
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

std::vector<std::int16_t> Synthesizer::render(const std::vector<Voice>& voices) {
    double end = 0;
    for (const auto& voice : voices)
        end = std::max(end, voice.at + voice.length);
    std::vector<double> mix(static_cast<std::size_t>(std::ceil(end * kRate)) + 1, 0.0);
    // One seed runs through all voices, so reordering or adding noise voices changes the noise of
    // later ones.
    std::uint32_t seed = 0x2545F491u;
    for (const auto& voice : voices) {
        const auto first = static_cast<std::size_t>(voice.at * kRate);
        const auto count = static_cast<std::size_t>(voice.length * kRate);
        double phase = 0;
        double held = 0;  // noise is resampled at the voice's pitch for colour
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double progress = voice.length > 0 ? t / voice.length : 0;
            // Equal times give equal pitch ratios: a glide from 440 to 880 Hz passes 622.25 Hz
            // halfway. fromHz must not be 0.
            double hz = voice.fromHz * std::pow(voice.toHz / voice.fromHz, progress);
            if (voice.vibratoDepth > 0)
                hz *= 1 + voice.vibratoDepth * std::sin(2 * std::numbers::pi * voice.vibratoHz * t);
            const double before = phase;
            phase = std::fmod(phase + hz / kRate, 1.0);
            double value = 0;
            switch (voice.wave) {
                case Wave::Sine:
                    value = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Wave::Square:
                    value = phase < 0.5 ? 0.6 : -0.6;
                    break;
                case Wave::Triangle:
                    value = 1 - 4 * std::abs(phase - 0.5);
                    break;
                case Wave::Saw:
                    value = (2 * phase - 1) * 0.7;
                    break;
                case Wave::Noise:
                    // With a positive pitch, phase falls only when it wraps, so the noise takes a
                    // new value once per cycle and stays 0 until the first wrap.
                    if (phase < before) {
                        seed = seed * 1664525u + 1013904223u;
                        held = static_cast<double>(seed >> 8) / (1 << 23) - 1;
                    }
                    value = held;
                    break;
            }
            double envelope = 1;
            if (t < voice.attack) envelope = t / voice.attack;
            const double left = voice.length - t;
            if (left < voice.release) envelope = std::min(envelope, left / voice.release);
            mix[first + i] += value * envelope * voice.gain;
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    // tanh stays within -1 to 1, so the result stays within -30000 to 30000 and fits 16 bits.
    std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
        return static_cast<std::int16_t>(std::lround(std::tanh(value) * 30000));
    });
    return samples;
}
