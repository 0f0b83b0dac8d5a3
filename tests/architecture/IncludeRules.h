#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace architecture_tests {

// The table of allowed include edges (allowed-includes.tsv): rows of
// "including<TAB>included<TAB>why", where a path ending in "/" names a whole
// folder and any other path one file. '#' starts a comment line.
class IncludeRules {
public:
    // Reads the table at `path`; a missing file or a row without a reason
    // lands in errors().
    static IncludeRules load(const std::filesystem::path& path);
    static IncludeRules parse(const std::string& text, const std::string& sourceName);

    // True when a row lets the source file `from` include `to` (both relative
    // to the source root, e.g. "app/SceneManager.cpp" and "engine/nodes/Node.h").
    bool allows(const std::string& from, const std::string& to) const;

    const std::vector<std::string>& errors() const { return _errors; }

private:
    struct Row {
        std::string from;
        std::string to;
    };

    std::vector<Row> _rows;
    std::vector<std::string> _errors;
};

}  // namespace architecture_tests
