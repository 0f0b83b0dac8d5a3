#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/resources/Animation.h"

namespace engine {

// Animations stored by name, so screens can share them; emptied on screen
// changes.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Stores `animation` under `name`, replacing any earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation called `name`, or null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return _animations.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
