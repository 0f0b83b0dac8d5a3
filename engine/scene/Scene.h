#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of the one scene graph; sized to the window, placed at the origin.
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
    bool init() override;
};

}  // namespace engine
