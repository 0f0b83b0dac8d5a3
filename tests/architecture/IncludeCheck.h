#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace architecture_tests {

// One include that breaks the floor plan, at `file` (relative to the source
// root) line `line`.
struct IncludeFinding {
    std::string file;
    int line = 0;
    std::string message;
};

// Reads the #include lines of every C and C++ source below a source root
// (hidden folders and build trees left out) and checks them against the
// floor plan.
class IncludeCheck {
public:
    explicit IncludeCheck(const std::filesystem::path& root);

    // Quoted "folder/file" includes of the engine and the game folders that no
    // row of `rules` allows.
    std::vector<IncludeFinding> edgesRefusedBy(const IncludeRules& rules) const;
    // SDL and libcurl headers named outside engine/, host/, bench/ and tests/.
    std::vector<IncludeFinding> platformHeadersOutsideTheirFolders() const;
    // Game files that include an engine header which, directly or through
    // other engine headers, includes an SDL or libcurl header.
    std::vector<IncludeFinding> platformHeadersReachedFromGameCode() const;

private:
    struct Include {
        int line;
        std::string name;
        bool quoted;
    };
    using Chain = std::vector<std::string>;

    // The engine headers from `header` to the first SDL or libcurl header it
    // brings in, that header last; nothing when it brings in none.
    std::optional<Chain> chainToPlatformHeader(const std::string& header,
                                               std::map<std::string, std::optional<Chain>>& memo,
                                               std::set<std::string>& open) const;

    std::map<std::string, std::vector<Include>> _files;  // by path relative to the root
};

}  // namespace architecture_tests
