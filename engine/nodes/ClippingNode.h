#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Node.h"

namespace engine {

// Cuts its children (and anything they draw) to a rectangle: the stencil's
// shapes when a stencil is set (the stencil is placed in this node's space
// and not drawn), else this node's content rectangle. The rectangle is taken
// in world space as the axis-aligned box of its corners, so a rotated clip is
// cut to its bounding box. Clipping nodes inside clipping nodes intersect.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(DrawNode* stencil);

    void setStencil(DrawNode* stencil);
    DrawNode* getStencil() const { return _stencil.get(); }

    // Draws the subtree inside the clip.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    RefPtr<DrawNode> _stencil;
};

}  // namespace engine
