/*
 * Turns the progress of a timed action into a frame index and hands that frame to the target
 * sprite. The index shown last is remembered, so the sprite is touched only when the frame
 * changes.
 */
#include "engine/resources/Animate.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

// Absorbs float rounding of the progress, so frame i shows at exactly i × delay.
constexpr float kFrameEpsilon = 1e-4f;

}  // namespace

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), _animation(animation) {}

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log("Animate: no frames to play; not created");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of each start sets its frame even if the previous
    // pass ended on the same one.
    _shownIndex = -1;
    if (!dynamic_cast<Sprite*>(target))
        log("Animate: target %s is not a sprite; nothing will change",
            target ? target->getName().c_str() : "(null)");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const RefVector<SpriteFrame>& frames = _animation->getFrames();
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the clamp brings back to 3.
    const int index =
        std::clamp(static_cast<int>(t * static_cast<float>(count) + kFrameEpsilon), 0, count - 1);
    if (index == _shownIndex) return;
    _shownIndex = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
