#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log: printf-style lines to standard error and, when opened, to a
// file. Lines of any length are written whole. Tests install a sink to read
// what was logged.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Appends every later line to `path`; false if the file cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();
    // Replaces the extra sink (one at a time); pass nullptr to remove it.
    static void setSink(Sink sink);
    // Whether lines also go to standard error (on by default).
    static void setConsole(bool enabled);
};

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// The engine's printf-style log call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
