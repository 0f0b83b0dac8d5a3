#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sound file bytes from 16-bit mono samples: a PCM ".wav", or an ".mp3"
// encoded by the LAME command-line encoder from Debian.
class AudioFiles {
public:
    static std::string wav(const std::vector<std::int16_t>& samples, int rate);
    // Runs the encoder on a scratch file in `scratchDir`; ContentError when
    // the encoder fails. `what` names the sound in the message.
    static std::string mp3(const std::vector<std::int16_t>& samples, int rate,
                           const std::filesystem::path& scratchDir, const std::string& what);
};
