#pragma once

#include <string>

namespace engine {

class Node;

// The subtree as indented text, one node a line in child order: class, name,
// position, visibility (used by the host's --dump-tree and by tests).
std::string dumpTree(const Node* root);

}  // namespace engine
