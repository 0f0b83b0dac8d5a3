#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A fault in the content sources: the compile stops and the build fails with
// "file:line: message", so a broken pack never reaches the player.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, int line, const std::string& message)
        : std::runtime_error(describe(file, line, message)) {}
    ContentError(const std::filesystem::path& file, const std::string& message)
        : ContentError(file, 0, message) {}

private:
    // Appended piece by piece: GCC 12 at -O3 misreads the chained "+" form as an
    // overlapping copy and stops the build.
    static std::string describe(const std::filesystem::path& file, int line,
                                const std::string& message) {
        std::string text = file.string();
        if (line > 0) {
            text += ':';
            text += std::to_string(line);
        }
        text += ": ";
        text += message;
        return text;
    }
};
