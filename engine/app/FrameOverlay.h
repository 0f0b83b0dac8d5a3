#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class Renderer;

// What the host draws over every game frame, outside the scene graph: the
// desktop stand-ins for the phone's ad banner, interstitials, videos and share
// dialogs. The game never sees it: its screen captures leave it out, and a
// press or back key the overlay takes never reaches the game's listeners.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;

    // Draws over the finished scene, in design units.
    virtual void draw(Renderer* renderer) = 0;
    // True while the overlay shows something, so frames go on being drawn for
    // it while the game is paused in the foreground (a video over a paused
    // game still plays).
    virtual bool needsFrames() const = 0;
    // A press began at `location` (design units). True takes the press, its
    // moves and its release away from the game.
    virtual bool pressBegan(const Vec2& location) = 0;
    // The release of a press `pressBegan` took.
    virtual void pressEnded(const Vec2& location) = 0;
    // The back key went down. True means the overlay acted on it (or swallowed
    // it) and the game hears neither this press nor its release.
    virtual bool backPressed() = 0;
};

}  // namespace engine
