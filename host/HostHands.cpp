/*
 * Turns a bot's finger and tilt into input for the running game. Touches go through the SDL
 * poster, while tilts skip it and go straight to the event dispatcher. _down keeps the touches in
 * order: a press, any number of moves, then one release.
 */
#include "host/HostHands.h"

#include <SDL.h>

#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "host/SdlEventPoster.h"

namespace {

// Whether a press at the design point reaches the game (not a letterbox bar).
bool reachesTheGame(const engine::Vec2& designPoint) {
    const engine::Director* d = engine::Director::getInstance();
    const engine::Rect& viewport = d->getViewport();
    const float scale = d->getViewportScale();
    // Design y goes up and pixel y goes down, hence the subtraction. With a viewport starting at y
    // 40, scale 0.5 and design height 1280, design y 1280 lands on pixel 40 and design y 0 on 680.
    const engine::Vec2 pixel{
        viewport.getMinX() + designPoint.x * scale,
        viewport.getMinY() + (d->getDesignResolutionSize().height - designPoint.y) * scale};
    engine::Vec2 seen;
    return d->convertFramePointToDesign(pixel, &seen);
}

}  // namespace

bool HostHands::touchDown(const engine::Vec2& designPoint) {
    // A second press while the finger is down, or one outside the game's picture, is refused and
    // changes nothing.
    if (_down || !reachesTheGame(designPoint)) return false;
    _down = true;
    _poster.touch(SDL_MOUSEBUTTONDOWN, designPoint);
    return true;
}

bool HostHands::touchMove(const engine::Vec2& designPoint) {
    // Only the press is checked against the letterbox bars, so a drag may move and end over one.
    if (!_down) return false;
    _poster.touch(SDL_MOUSEMOTION, designPoint);
    return true;
}

bool HostHands::touchUp(const engine::Vec2& designPoint) {
    if (!_down) return false;
    _down = false;
    _poster.touch(SDL_MOUSEBUTTONUP, designPoint);
    return true;
}

void HostHands::tilt(double x, double y, double z) {
    // A desktop has no accelerometer event to stand in for it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchAcceleration(
        x, y, z, engine::Clock::now());
}
