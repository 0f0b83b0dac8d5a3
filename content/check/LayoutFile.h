#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The parts of a layout file (docs/formats/layout.md) the check needs: the
// node tree with the properties the game relies on, the sheets and pictures
// it names, and the timeline's length.
class LayoutFile {
public:
    struct Node {
        std::string kind;  // as written; "" when the entry has none
        std::string name;
        double x = 0, y = 0;
        double anchorX = 0, anchorY = 0;  // the kind's default when not written
        double scaleX = 1, scaleY = 1;
        bool visible = true;
        bool touch = false;  // touch enabled in the file (the kind's default otherwise)
        int red = 255, green = 255, blue = 255;
        std::vector<Node> children;
        // The first node of that name, depth-first (this node included); null if none.
        const Node* find(const std::string& wanted) const;
    };
    struct Picture {
        std::string name;
        enum class From { Frame, File, FrameOrFile } from = From::FrameOrFile;
        std::string sheet;  // a sheet the picture entry names itself
    };

    // Nothing when the file is missing or is not a layout.
    static std::optional<LayoutFile> read(const std::filesystem::path& file);

    const Node& root() const { return _root; }
    const std::vector<std::string>& sheets() const { return _sheets; }
    // Every picture of the tree and of the timeline's picture tracks.
    const std::vector<Picture>& pictures() const { return _pictures; }
    // Seconds of the timeline; nothing when the layout has none.
    std::optional<double> timelineSeconds() const { return _timelineSeconds; }

private:
    Node _root;
    std::vector<std::string> _sheets;
    std::vector<Picture> _pictures;
    std::optional<double> _timelineSeconds;
};
