#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The parts of a layout file (".csb", JSON inside) the check needs: the node
// tree with names, x positions and children, and the timeline's length.
class LayoutFile {
public:
    struct Node {
        std::string name;
        double x = 0;
        std::vector<Node> children;
        // The first node of that name, depth-first (this node included); null if none.
        const Node* find(const std::string& wanted) const;
    };

    // Nothing when the file is missing or is not a layout.
    static std::optional<LayoutFile> read(const std::filesystem::path& file);

    const Node& root() const { return _root; }
    // Seconds of the timeline; nothing when the layout has none.
    std::optional<double> timelineSeconds() const { return _timelineSeconds; }

private:
    Node _root;
    std::optional<double> _timelineSeconds;
};
