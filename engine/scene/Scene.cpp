/*
 * Builds the scene's root node, sized once in `init` to the window size Director reports.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() = default;

Scene* Scene::create() {
    return createWith(new Scene(), &Scene::init);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
