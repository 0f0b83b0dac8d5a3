#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Animation.h"

namespace engine {

// Plays an animation on a sprite: frame i shows from i × delay, the duration
// is frames × delay, and the last frame stays shown at the end. Each start
// (so each pass of a repeat) begins again at frame 0. On a node that is not a
// sprite it does nothing but take its time (logged).
class Animate : public ActionInterval {
public:
    // Null (logged) for a null or empty animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    // Shows the frame due at progress `t`.
    void update(float t) override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> _animation;
    int _shownIndex = -1;
};

}  // namespace engine
