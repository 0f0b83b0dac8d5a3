#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {

class Node;

// Finds nodes the way a player sees them, for aiming a finger by name and for
// reading the scene: in drawing order (children with z < 0, the node, the
// other children), where a node is shown on screen when it and all its
// ancestors are visible. Used by the test driver and by the host's input
// scripts, so both aim at the same node.
class SceneQuery {
public:
    using Filter = std::function<bool(const Node& node)>;

    // The running scene, or null.
    static Node* runningScene();
    // The first node under `root` (itself included) named `name`, shown or not.
    static Node* find(Node* root, const std::string& name);
    // The first shown node under `root` whose name matches `pattern` (a shell
    // pattern: "*", "?", "[...]"; a plain name matches itself) and, when
    // given, `filter`. Hidden subtrees, such as templates that a screen
    // clones, are skipped.
    static Node* findShown(Node* root, const std::string& pattern, const Filter& filter = {});
    // Visible, and so is every ancestor.
    static bool isShown(const Node* node);
    static bool matches(const std::string& pattern, const std::string& name);
    // The world centre of the node's bounding box.
    static Vec2 worldCentre(const Node* node);
};

}  // namespace engine
