#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/LayoutInfo.h"

namespace engine {

// A plain engine node kind (Node, Sprite) as the layout loader makes it: the
// same node, plus the layout parameter and timeline id of its file entry.
// Game code sees and casts it as the base kind.
template <typename NodeKind>
class WithLayoutInfo final : public NodeKind, public LayoutInfo {
public:
    // Null when the kind's initialisation fails.
    static WithLayoutInfo* create() {
        return createWith(new WithLayoutInfo(), &WithLayoutInfo::init);
    }

private:
    WithLayoutInfo() = default;
};

}  // namespace engine
