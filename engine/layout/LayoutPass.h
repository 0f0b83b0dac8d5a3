#pragma once

namespace engine {

class Node;

// The relative layout pass: places and sizes every node below `root` that
// carries layout data (LayoutInfo) against its parent's content size, parent
// before children, so a layout stretches to whatever size its root was given.
// Nodes without layout data keep their own position and size.
class LayoutPass {
public:
    static void run(Node* root);
};

}  // namespace engine
