#pragma once

#include <filesystem>

#include "content/compiler/PackWriter.h"

// The whole compile: reads the tables under content/data, runs every job
// into the pack folder and removes files no job produced any more.
class ContentCompiler {
public:
    using Summary = PackWriter::Stats;
    // `tool` is the compiler binary; outputs older than it are remade.
    static Summary compile(const std::filesystem::path& sources, const std::filesystem::path& pack,
                           const std::filesystem::path& tool);
    // A PNG overview of the patients (hall poses, faces, notice portraits)
    // and the splash logo, for the art docs.
    static std::string contactSheet(const std::filesystem::path& sources);
};
