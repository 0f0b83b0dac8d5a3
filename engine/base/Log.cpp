/*
 * Formats printf-style text into strings and sends each line to standard error, an optional file
 * and an optional sink. One mutex guards the shared state and keeps lines from different threads
 * whole, while the sink runs after it is released.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    Log::Sink sink;
    bool console = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length is a formatting error; it gives an empty string, as empty output does.
    if (length <= 0) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = formatStringV(format, args);
    va_end(args);
    return out;
}

void Log::write(std::string_view line) {
    LogState& s = state();
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.console) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
            // Flushed per line, so the text has left the process's buffer if it crashes next.
            std::fflush(s.file);
        }
        // Calling a copy lets another thread replace the sink meanwhile; the old one may still
        // receive this line.
        sink = s.sink;
    }
    // Outside the lock: a sink may log again.
    if (sink) sink(line);
}

bool Log::openFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    // The old file is closed only once the new one is open, so a failed open keeps logging where
    // it was.
    if (s.file) std::fclose(s.file);
    s.file = file;
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::setConsole(bool enabled) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.console = enabled;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatStringV(format, args);
    va_end(args);
    Log::write(line);
}

}  // namespace engine
