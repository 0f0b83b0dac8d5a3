#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Unpacks a zip archive into a folder, sub-folders included. An archive with
// any entry whose name would lead out of the folder (absolute, "..", a
// backslash) is refused whole, before anything is written. Entries are first
// unpacked into a staging folder inside the destination and moved into place
// only once all of them unpacked, so a damaged archive changes nothing.
class ZipExtractor {
public:
    static constexpr const char* kStagingFolder = ".unpacking";

    // False on a refused name or any read or write failure.
    static bool extract(const std::string& zipPath, const std::string& destination);
    // The entry's path below the destination with "." and empty parts removed
    // ("" for the destination itself), or nothing when the name is unsafe.
    static std::optional<std::string> safeRelativePath(std::string_view entryName);
};

}  // namespace engine
