#include "engine/layout/LayoutPass.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/layout/LayoutInfo.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// One axis of a node against its parent: where the box goes and how long it
// is, from the two edge margins ("low" is left or bottom), the percentages
// and the stretch flag.
struct Axis {
    std::optional<float> low;
    std::optional<float> high;
    std::optional<float> percentPosition;
    std::optional<float> percentSize;
    bool stretch;
};

// The new content length, or nothing to keep it. `scale` turns the box the
// parameter speaks of into content units.
std::optional<float> sizeAlong(const Axis& axis, float parentLength, float scale) {
    if (scale == 0.0f) return std::nullopt;
    std::optional<float> box;
    if (axis.stretch)
        box = parentLength - axis.low.value_or(0.0f) - axis.high.value_or(0.0f);
    else if (axis.percentSize)
        box = parentLength * *axis.percentSize;
    if (!box) return std::nullopt;
    return std::max(0.0f, *box) / std::fabs(scale);
}

// The new position, or nothing to keep it. `box` is the scaled length and
// `anchor` the fraction of it where the position lies.
std::optional<float> positionAlong(const Axis& axis, float parentLength, float box, float anchor) {
    if (axis.low) return *axis.low + anchor * box;
    if (axis.high) return parentLength - *axis.high - box + anchor * box;
    if (axis.percentPosition) return parentLength * *axis.percentPosition;
    return std::nullopt;
}

void place(Node* node, const LayoutParameter& p, const Size& parent) {
    const Axis horizontal{p.left, p.right, p.percentX, p.percentWidth, p.stretchWidth};
    const Axis vertical{p.bottom, p.top, p.percentY, p.percentHeight, p.stretchHeight};

    Size size = node->getContentSize();
    if (auto w = sizeAlong(horizontal, parent.width, node->getScaleX())) size.width = *w;
    if (auto h = sizeAlong(vertical, parent.height, node->getScaleY())) size.height = *h;
    if (!(size == node->getContentSize())) node->setContentSize(size);

    const Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2() : node->getAnchorPoint();
    Vec2 position = node->getPosition();
    const float boxW = size.width * std::fabs(node->getScaleX());
    const float boxH = size.height * std::fabs(node->getScaleY());
    if (auto x = positionAlong(horizontal, parent.width, boxW, anchor.x)) position.x = *x;
    if (auto y = positionAlong(vertical, parent.height, boxH, anchor.y)) position.y = *y;
    if (!(position == node->getPosition())) node->setPosition(position);
}

void layOutChildren(Node* node) {
    const Size parentSize = node->getContentSize();
    // A child's own set-up may not add or remove siblings, but keep to a
    // snapshot anyway.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (const auto* info = dynamic_cast<const LayoutInfo*>(child)) {
            const LayoutParameter& parameter = info->getLayoutParameter();
            if (!parameter.isEmpty()) place(child, parameter, parentSize);
        }
        layOutChildren(child);
    }
}

}  // namespace

void LayoutPass::run(Node* root) {
    if (root) layOutChildren(root);
}

}  // namespace engine
