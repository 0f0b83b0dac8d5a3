#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A fault in the content sources: the compile stops and the build fails with
// "file:line: message", so a broken pack never reaches the player.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, int line, const std::string& message)
        : std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
                             message) {}
    ContentError(const std::filesystem::path& file, const std::string& message)
        : ContentError(file, 0, message) {}
};
