/*
 * Searches a scene subtree by name, depth-first in drawing order. `find` and `findShown` share one
 * recursive walk and differ only in the test they pass and in whether hidden subtrees are pruned;
 * the first accepted node ends the walk, and null means no match.
 */
#include "engine/scene/SceneQuery.h"

#include <fnmatch.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Depth-first in drawing order; `shownOnly` prunes hidden subtrees.
Node* firstInDrawingOrder(Node* node, bool shownOnly, const SceneQuery::Filter& accept) {
    if (!node || (shownOnly && !node->isVisible())) return nullptr;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z: with z of -1, 0 and 2 this loop takes the first,
    // the node itself is tested next, and `i` resumes at the second.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        if (Node* found = firstInDrawingOrder(children[i], shownOnly, accept)) return found;
    if (accept(*node)) return node;
    for (; i < children.size(); ++i)
        if (Node* found = firstInDrawingOrder(children[i], shownOnly, accept)) return found;
    return nullptr;
}

}  // namespace

Node* SceneQuery::runningScene() {
    return Director::getInstance()->getRunningScene();
}

Node* SceneQuery::find(Node* root, const std::string& name) {
    return firstInDrawingOrder(root, false,
                               [&](const Node& node) { return node.getName() == name; });
}

Node* SceneQuery::findShown(Node* root, const std::string& pattern, const Filter& filter) {
    return firstInDrawingOrder(root, true, [&](const Node& node) {
        return matches(pattern, node.getName()) && (!filter || filter(node));
    });
}

bool SceneQuery::isShown(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool SceneQuery::matches(const std::string& pattern, const std::string& name) {
    // `fnmatch` returns 0 on a match; with no flags set, `*` also spans `/`.
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

Vec2 SceneQuery::worldCentre(const Node* node) {
    const Size& size = node->getContentSize();
    // An affine transform keeps midpoints, so the content centre, (50, 20) for 100 by 40, lands on
    // the box's centre even when rotated.
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

}  // namespace engine
