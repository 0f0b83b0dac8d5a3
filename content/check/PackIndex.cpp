/*
 * Answers name and frame lookups for a pack folder. Construction walks the folder for plists and
 * hands each to indexSheet, which measures the texture with pngSize, checks the frame rectangles
 * against it and fills the frame map and the problem list. resolve uses neither and asks the disk
 * on each call, so files added later are found while new frames are not.
 */
#include "content/check/PackIndex.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Tried in this order, so the pack root wins over the folders. Prefixes are joined to the name as
// plain text and need their trailing slash.
constexpr std::array<const char*, 5> kSearchPaths = {"", "ImgRes/", "VuredUdo/", "Sound/",
                                                     "Config/"};

// The value element after <key>name</key> in a plist dict, or null.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* name) {
    // A null dict gives null, which lets lookups be chained without checks between them.
    for (const auto* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key"))
        if (key->GetText() && std::string(key->GetText()) == name) return key->NextSiblingElement();
    return nullptr;
}

// A whole number of a plist dict; −1 when absent.
int number(const tinyxml2::XMLElement* dict, const char* name) {
    const tinyxml2::XMLElement* value = valueOf(dict, name);
    // An empty element gives −1 too; indexSheet's bounds test rejects that as a coordinate or a
    // size.
    return value && value->GetText() ? std::atoi(value->GetText()) : -1;
}

}  // namespace

PackIndex::PackIndex(fs::path root) : _root(std::move(root)) {
    std::error_code error;
    std::vector<fs::path> plists;
    for (fs::recursive_directory_iterator it(_root, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".plist")
            plists.push_back(it->path());
    // Directory order is unspecified; sorting fixes which sheet keeps a frame name that occurs
    // twice.
    std::sort(plists.begin(), plists.end());
    for (const auto& plist : plists)
        indexSheet(plist);
}

std::optional<fs::path> PackIndex::resolve(const std::string& name) const {
    // Joining an absolute path to the root with / would drop the root and leave the pack.
    if (name.empty() || fs::path(name).is_absolute()) return std::nullopt;
    for (const char* prefix : kSearchPaths) {
        const fs::path candidate = _root / (std::string(prefix) + name);
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> PackIndex::pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
    // PNG numbers are big-endian, width at byte 16 and height at byte 20: 00 00 08 00 gives 2048.
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair{big(16), big(20)};
}

void PackIndex::indexSheet(const fs::path& plist) {
    const std::string name = fs::relative(plist, _root).generic_string();
    tinyxml2::XMLDocument document;
    if (document.LoadFile(plist.c_str()) != tinyxml2::XML_SUCCESS) {
        _sheetProblems.push_back(name + ": not a property list");
        return;
    }
    const tinyxml2::XMLElement* plistElement = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* root =
        plistElement ? plistElement->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueOf(root, "frames");
    if (!frames) return;  // a particle file or a string table, not a sheet
    std::string texture = plist.stem().string() + ".png";
    if (const auto* meta = valueOf(valueOf(root, "metadata"), "texture"); meta && meta->GetText())
        texture = meta->GetText();
    const auto size = pngSize(plist.parent_path() / texture);
    if (!size) {
        _sheetProblems.push_back(name + ": its texture " + texture + " is missing or not a PNG");
        return;
    }
    for (const auto* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const std::string frame = key->GetText() ? key->GetText() : "";
        const tinyxml2::XMLElement* entry = key->NextSiblingElement();
        // A plist boolean is told by the element's name, not by its text.
        const bool rotated =
            valueOf(entry, "rotated") && valueOf(entry, "rotated")->Name() == std::string("true");
        const int x = number(entry, "x"), y = number(entry, "y");
        // A rotated frame lies on its side in the texture: one listed as 100 by 40 covers 40 by
        // 100 there.
        const int width = number(entry, rotated ? "height" : "width");
        const int height = number(entry, rotated ? "width" : "height");
        // Touching the edge is allowed: x 2000 plus width 48 fits a texture 2048 wide.
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size->first ||
            y + height > size->second) {
            _sheetProblems.push_back(name + ": frame " + frame + " lies outside its texture");
            continue;
        }
        // emplace leaves the first sheet's entry in place, so the message can name it.
        if (const auto [it, added] = _frames.emplace(frame, name); !added)
            _sheetProblems.push_back(name + ": frame " + frame + " is also in " + it->second);
    }
}
