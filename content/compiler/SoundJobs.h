#pragma once

#include <filesystem>

class PackWriter;

// Synthesises the sounds from their recipes (content/sounds): effects.tsv
// holds voice rows, music.tsv note tracks. "mp3" sounds go to
// "Sound/<name>.mp3" (the background music is "Sound/bg_music.mp3"), "wav"
// sounds to "Sound/MiniGames/<name>.wav".
class SoundJobs {
public:
    explicit SoundJobs(std::filesystem::path soundDir);
    void run(PackWriter& pack) const;

private:
    std::filesystem::path _soundDir;
};
