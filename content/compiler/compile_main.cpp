// content_compiler SOURCE_DIR PACK_DIR compiles the content sources into the
// pack the game loads. Exit status 1 and one "file:line: message" line when a
// source is broken. content_compiler --contact-sheet SOURCE_DIR OUT.png draws
// the characters overview of the art docs.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/compiler/ContentCompiler.h"

// fontconfig and glib keep their caches for the life of the process; they are
// not leaks of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:librsvg\nleak:libpango\n"
           "leak:libcairo\nleak:libharfbuzz\n";
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        try {
            std::ofstream(argv[3], std::ios::binary) << ContentCompiler::contactSheet(argv[2]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "content error: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR PACK_DIR\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const ContentCompiler::Summary summary = ContentCompiler::compile(
            argv[1], argv[2], std::filesystem::canonical("/proc/self/exe"));
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        std::printf("content: %d written, %d unchanged, %d up to date, %d stale removed (%.1f s)\n",
                    summary.made, summary.unchanged, summary.fresh, summary.removed,
                    seconds.count());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content error: %s\n", error.what());
        return 1;
    }
    return 0;
}

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
