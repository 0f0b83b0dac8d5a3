#pragma once

#include <optional>

namespace engine {

// How the layout pass places and sizes a node against its parent's content
// size. Unset fields leave the node's own value alone, so a node with no
// parameter keeps what the file or the code gave it.
//
// Per axis, an edge margin wins over a percentage position: `left` puts the
// node's left edge (of its scaled, unrotated box) that far from the parent's
// left edge; otherwise `right` does the same from the right; otherwise the
// percentage puts the anchor point at that fraction of the parent. Sizes:
// stretching fills the parent between the two margins (missing margins count
// as 0), else a percentage size makes the scaled box that fraction of the
// parent. Sizes are settled before positions.
struct LayoutParameter {
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> top;
    std::optional<float> bottom;
    std::optional<float> percentX;
    std::optional<float> percentY;
    std::optional<float> percentWidth;
    std::optional<float> percentHeight;
    bool stretchWidth = false;
    bool stretchHeight = false;

    bool isEmpty() const {
        return !left && !right && !top && !bottom && !percentX && !percentY && !percentWidth &&
               !percentHeight && !stretchWidth && !stretchHeight;
    }
    // Whether the pass may change the node's size.
    bool sizesNode() const {
        return stretchWidth || stretchHeight || percentWidth || percentHeight;
    }
};

}  // namespace engine
