/*
 * Turns 16-bit mono samples into sound file bytes. The WAV bytes are built in memory, with put16
 * and put32 laying down each number low byte first. The MP3 path starts from those bytes: it
 * writes them to a scratch file, runs the encoder on it as a child process, reads the result back
 * and removes both files. Scratch files are named after `what`, so overlapping calls need
 * different names or directories.
 */
#include "content/compiler/AudioFiles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "content/compiler/ContentError.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}
void put32(std::string& out, unsigned value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

}  // namespace

std::string AudioFiles::wav(const std::vector<std::int16_t>& samples, int rate) {
    const auto dataBytes = static_cast<unsigned>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 36 header bytes plus the samples. 100 samples make 200
    // data bytes and a size of 236.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<unsigned>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample, all following from mono
    // 16-bit.
    put32(out, static_cast<unsigned>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (const std::int16_t sample : samples)
        put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

std::string AudioFiles::mp3(const std::vector<std::int16_t>& samples, int rate,
                            const fs::path& scratchDir, const std::string& what) {
    fs::create_directories(scratchDir);
    const fs::path input = scratchDir / (what + ".wav");
    const fs::path output = scratchDir / (what + ".mp3");
    {
        // The end of this block closes the stream, which flushes it before the encoder opens the
        // file.
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        const std::string bytes = wav(samples, rate);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw ContentError(input, "cannot be written");
    }
    // Arguments go straight to the encoder, no shell in between.
    std::string lame = DOCTOR_LAME, quiet = "--quiet", mono = "-m", monoValue = "m", bitrate = "-b",
                bitrateValue = "64", in = input.string(), out = output.string();
    char* argv[] = {lame.data(),      quiet.data(),   mono.data(),
                    monoValue.data(), bitrate.data(), bitrateValue.data(),
                    in.data(),        out.data(),     nullptr};
    pid_t child = 0;
    int status = 0;
    // posix_spawn does not search PATH, so DOCTOR_LAME must be a path. Death by a signal counts as
    // failure, like a non-zero exit.
    if (posix_spawn(&child, lame.c_str(), nullptr, nullptr, argv, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ContentError(what, "the mp3 encoder failed");
    std::ifstream encoded(output, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(encoded), std::istreambuf_iterator<char>()};
    fs::remove(input);
    fs::remove(output);
    if (bytes.empty()) throw ContentError(what, "the mp3 encoder wrote nothing");
    return bytes;
}
