#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Verifies a compiled pack against what the game looks up. The manifest
// (a table of kind and name) lists the files, frames and sounds the pack must
// have; names may hold "<path>" (each patient's resource path) and "{1..8}"
// (each number of the range). On top of the manifest the data files are
// checked against each other, and the row "rules playability" walks every
// patient's tool bars through PlayabilityRules.
class PackCheck {
public:
    // Every problem found, one line each; empty when the pack is sound.
    static std::vector<std::string> run(const std::filesystem::path& pack,
                                        const std::filesystem::path& manifest);
};
