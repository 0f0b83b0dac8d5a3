/*
 * Gives the content tests a temporary folder and whole-file reading, writing and editing in binary
 * mode, so bytes survive unchanged. Failures show up as empty or false results, not as exceptions
 * from the streams.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace content_test {

inline std::filesystem::path makeTempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // ending in them.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "doctor-content-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folder must exist already; the stream does not create it.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Replaces the first `from` in a file; false when the file does not hold it.
inline bool editFile(const std::filesystem::path& path, const std::string& from,
                     const std::string& to) {
    std::string text = readFile(path);
    const auto at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    writeFile(path, text);
    return true;
}

}  // namespace content_test
