/*
 * A name-to-animation map that holds a reference to each entry, so an animation stays alive while
 * it is stored.
 */
#include "engine/resources/AnimationCache.h"

#include "engine/base/Singleton.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    return *Singleton<AnimationCache>::getUntilExit([] { return new AnimationCache(); });
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation leaves any entry already under the name in place.
    if (animation) _animations.insert_or_assign(name, RefPtr<Animation>(animation));
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    // The pointer carries no reference of its own: a caller keeping it past a removal or
    // replacement must hold one.
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
}

}  // namespace engine
