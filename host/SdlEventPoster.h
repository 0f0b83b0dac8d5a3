#pragma once

#include "engine/math/Vec2.h"

union SDL_Event;

namespace engine {
class Application;
}

// Turns a player's touches and keys into the SDL events a window delivers
// (design point -> frame pixel through the letter-boxed viewport -> window
// point), pushed onto SDL's queue for the next frame, so they take the same
// road as a person's: through the host's input handling, where host overlays
// take presses and the back key first.
class SdlEventPoster {
public:
    explicit SdlEventPoster(engine::Application& app) : _app(app) {}

    // SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION (with the button held) or
    // SDL_MOUSEBUTTONUP at the design point.
    void touch(unsigned type, const engine::Vec2& designPoint);
    // The phone's back key going down (SDL_KEYDOWN) or up (SDL_KEYUP).
    void backKey(unsigned type);
    // An event with nothing but its type (the app going to the background).
    void plain(unsigned type);

    // Whether anything went out since the last clear.
    bool pushedAny() const { return _pushed; }
    void clearPushed() { _pushed = false; }

private:
    void push(SDL_Event& event);

    engine::Application& _app;
    bool _pushed = false;
};
