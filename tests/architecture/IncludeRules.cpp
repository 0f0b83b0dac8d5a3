/*
 * Parses a tab-separated table of allowed include edges and answers whether one file may include
 * another. Loading hands the file's text to the parser, and trouble is collected as messages while
 * the good rows stay in force. An edge is refused unless some row covers both of its ends.
 */
#include "IncludeRules.h"

#include <fstream>
#include <sstream>

namespace architecture_tests {
namespace {

// The slash is part of the prefix, so "engine/nodes/" covers "engine/nodes/Node.h" but not
// "engine/nodes2/A.h".
bool covers(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '/') return path.starts_with(pattern);
    return path == pattern;
}

// Drops empty columns, so several tabs in a row count as one separator and rows can be aligned by
// eye.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream stream(line);
    std::string column;
    while (std::getline(stream, column, '\t'))
        if (!column.empty()) columns.push_back(column);
    return columns;
}

}  // namespace

IncludeRules IncludeRules::load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        IncludeRules rules;
        rules._errors.push_back(path.string() + ": cannot be read");
        return rules;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), path.string());
}

IncludeRules IncludeRules::parse(const std::string& text, const std::string& sourceName) {
    IncludeRules rules;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the line in an editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> columns = splitTabs(line);
        if (columns.size() < 3) {
            rules._errors.push_back(sourceName + ":" + std::to_string(number) +
                                    ": a row needs including, included and why, tab-separated");
            continue;
        }
        rules._rows.push_back({columns[0], columns[1]});
    }
    return rules;
}

bool IncludeRules::allows(const std::string& from, const std::string& to) const {
    for (const Row& row : _rows)
        if (covers(row.from, from) && covers(row.to, to)) return true;
    return false;
}

}  // namespace architecture_tests
