/*
 * Reads the include lines of a source tree once, in the constructor, and answers three questions
 * from that table: which edges the rules refuse, which files name SDL or libcurl outside their
 * folders, and which game files get such a header through the engine. Files are keyed by their
 * path from the root, and quoted includes are taken to be written the same way, so an include name
 * can be looked up directly as a file. The table is ordered by path and its includes by line, so
 * findings come out in that order too. Lines are matched as text, without preprocessing, so an
 * include inside an inactive #if branch counts as well.
 */
#include "IncludeCheck.h"

#include <array>
#include <fstream>

namespace architecture_tests {
namespace {

namespace fs = std::filesystem;

// The game's folders, as the build lists them.
constexpr std::array<const char*, 9> kGameFolders = {
    "bots", "app", "framework", "data", "operation", "screens", "minigames", "platform", "racing"};
// Where SDL and libcurl headers may be named.
constexpr std::array<const char*, 5> kPlatformFolders = {"engine", "host", "bench", "fuzz",
                                                         "tests"};

// Compares whole names, so a folder called "app2" would not pass as "app". The template lets both
// arrays share it despite their different lengths.
template <std::size_t N>
bool listed(const std::array<const char*, N>& folders, const std::string& folder) {
    for (const char* listedFolder : folders)
        if (folder == listedFolder) return true;
    return false;
}

// With no slash in the path, find gives npos and the whole text comes back: "engine/nodes/Node.h"
// gives "engine", while "Node.h" gives "Node.h", which matches no folder.
std::string topFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

bool isGameFile(const std::string& path) {
    return listed(kGameFolders, topFolder(path));
}

bool isLayered(const std::string& path) {
    return isGameFile(path) || topFolder(path) == "engine";
}

// Goes by prefix, so "SDL.h" and "SDL_image.h" both match, and so would any other name that starts
// with SDL.
bool isPlatformHeader(const std::string& name) {
    return name.starts_with("SDL") || name.starts_with("curl/");
}

// The name and the opening bracket of an `#include` line; nothing for other lines.
std::optional<std::pair<std::string, char>> includedName(const std::string& line) {
    // Blanks may stand before and after the #. In `  #  include "a/b.h"` the # is at 2, the word
    // at 5 and the quote at 13, which gives a/b.h and the quote.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    // Turns away an include whose name comes from a macro, and longer words such as include_next,
    // where the next character is neither bracket nor quote.
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
    const std::size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return std::nullopt;
    // The opening mark is returned too, because the caller tells quoted includes from bracketed
    // ones by it.
    return std::make_pair(line.substr(at + 1, end - at - 1), line[at]);
}

// The extension is compared with its case, so ".H" is not taken as a source.
bool isSource(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp", ".inl"};
    return kExtensions.contains(path.extension().string());
}

}  // namespace

IncludeCheck::IncludeCheck(const fs::path& root) {
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        // Build trees hold generated and downloaded sources that are not ours.
        if (!top.is_directory() || name.starts_with(".") ||
            fs::exists(top.path() / "CMakeCache.txt"))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            // generic_string gives forward slashes on every platform, which the lookups by include
            // name need. The entry is made even for a file without includes.
            std::vector<Include>& includes =
                _files[entry.path().lexically_relative(root).generic_string()];
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number)
                if (const auto included = includedName(line))
                    includes.push_back({number, included->first, included->second == '"'});
        }
    }
}

std::vector<IncludeFinding> IncludeCheck::edgesRefusedBy(const IncludeRules& rules) const {
    std::vector<IncludeFinding> findings;
    for (const auto& [path, includes] : _files) {
        if (!isLayered(path)) continue;
        for (const Include& include : includes) {
            // A quoted name without a slash, such as "IncludeCheck.h", names a neighbour in the
            // same folder and crosses no border, so it is not put to the rules.
            if (!include.quoted || include.name.find('/') == std::string::npos ||
                rules.allows(path, include.name))
                continue;
            findings.push_back({path, include.line,
                                path + " may not include \"" + include.name +
                                    "\": no row of the floor plan allows " + topFolder(path) +
                                    "/ to reach it"});
        }
    }
    return findings;
}

std::vector<IncludeFinding> IncludeCheck::platformHeadersOutsideTheirFolders() const {
    std::vector<IncludeFinding> findings;
    for (const auto& [path, includes] : _files) {
        // Holds for every other top folder, not just the game's, and for bracketed and quoted
        // names alike.
        if (listed(kPlatformFolders, topFolder(path))) continue;
        for (const Include& include : includes)
            if (isPlatformHeader(include.name))
                findings.push_back(
                    {path, include.line,
                     path + " includes " + include.name +
                         ": SDL and libcurl belong to engine/ (and host/, bench/, fuzz/, "
                         "tests/); go through an engine interface"});
    }
    return findings;
}

std::vector<IncludeFinding> IncludeCheck::platformHeadersReachedFromGameCode() const {
    std::vector<IncludeFinding> findings;
    // Kept for the whole call, so an engine header used by many game files is normally searched
    // once.
    std::map<std::string, std::optional<Chain>> memo;
    for (const auto& [path, includes] : _files) {
        if (!isGameFile(path)) continue;
        for (const Include& include : includes) {
            // A game file that names SDL itself is not reported here;
            // platformHeadersOutsideTheirFolders finds that one.
            if (!include.quoted || topFolder(include.name) != "engine") continue;
            // Holds the headers on the current search path, so each search starts with an empty
            // set.
            std::set<std::string> open;
            const std::optional<Chain> chain = chainToPlatformHeader(include.name, memo, open);
            if (!chain) continue;
            std::string route;
            for (const std::string& step : *chain)
                route += (route.empty() ? "" : " -> ") + step;
            findings.push_back({path, include.line,
                                path + " gets an SDL or libcurl header through " + route +
                                    ": forward-declare in the engine header and include it "
                                    "in the .cpp"});
        }
    }
    return findings;
}

// Searches depth first in the order of the include lines and stops at the first hit, so the chain
// is the first one found, not necessarily the shortest.
std::optional<IncludeCheck::Chain> IncludeCheck::chainToPlatformHeader(
    const std::string& header, std::map<std::string, std::optional<Chain>>& memo,
    std::set<std::string>& open) const {
    if (const auto known = memo.find(header); known != memo.end()) return known->second;
    const auto file = _files.find(header);
    // A header that is not in the table ends the search here. A failed insert means the header is
    // already on the path, so headers that include each other do not recurse without end.
    if (file == _files.end() || !open.insert(header).second) return std::nullopt;
    std::optional<Chain> found;
    for (const Include& include : file->second) {
        if (isPlatformHeader(include.name)) {
            found = Chain{header, "<" + include.name + ">"};
        } else if (include.quoted && topFolder(include.name) == "engine") {
            if (std::optional<Chain> deeper = chainToPlatformHeader(include.name, memo, open)) {
                // Each level puts its own name in front as the recursion returns: Texture2D.h
                // gives [Texture2D.h, <SDL.h>], and Sprite.h, which includes it, makes that
                // [Sprite.h, Texture2D.h, <SDL.h>].
                deeper->insert(deeper->begin(), header);
                found = std::move(deeper);
            }
        }
        if (found) break;
    }
    // Taken off the path again, so that another branch may come to this header without it looking
    // like a cycle.
    open.erase(header);
    memo[header] = found;
    return found;
}

}  // namespace architecture_tests
