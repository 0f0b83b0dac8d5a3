#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a compiled pack holds, looked up the way the game looks things up:
// relative names through the search paths (the pack root, then "ImgRes",
// "VuredUdo", "Sound", "Config"; the first match wins), frames through every
// sprite sheet of the pack. Broken sheets are noted while indexing.
class PackIndex {
public:
    explicit PackIndex(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // The file a relative name resolves to; nothing when no search path has it.
    std::optional<std::filesystem::path> resolve(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return _frames.contains(name); }
    // Frame name → the sheet (pack-relative) that holds it.
    const std::map<std::string, std::string>& frames() const { return _frames; }
    // Problems found in the sheets while indexing.
    const std::vector<std::string>& sheetProblems() const { return _sheetProblems; }

    // Width and height of a PNG file, nothing when it is not a PNG.
    static std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file);

private:
    void indexSheet(const std::filesystem::path& plist);

    std::filesystem::path _root;
    std::map<std::string, std::string> _frames;
    std::vector<std::string> _sheetProblems;
};
