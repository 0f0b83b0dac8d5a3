/*
 * Wraps the drawing of a subtree in a pushed and popped clip rectangle. The push in visit is
 * matched by one pop after the base visit returns, so siblings drawn later do not inherit this
 * clip.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createWith(new ClippingNode(), &ClippingNode::init);
}

ClippingNode* ClippingNode::create(DrawNode* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(DrawNode* stencil) {
    _stencil = stencil;
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!renderer || !isVisible()) {
        Node::visit(renderer, parentTransform);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // The stencil's own transform applies first, then this node's.
    const Rect clip =
        _stencil ? (world * _stencil->getNodeToParentTransform()).apply(_stencil->getShapeBounds())
                 : world.apply(Rect{Vec2{}, getContentSize()});
    renderer->pushClipRect(clip);
    Node::visit(renderer, parentTransform);
    renderer->popClipRect();
}

}  // namespace engine
