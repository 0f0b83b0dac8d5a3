/*
 * Builds SDL mouse, key and plain events and pushes them onto SDL's queue. touch first converts
 * the design point to window coordinates; all three public senders end in push, which sets the
 * flag pushedAny reports until clearPushed.
 */
#include "host/SdlEventPoster.h"

#include <SDL.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"

void SdlEventPoster::touch(unsigned type, const engine::Vec2& designPoint) {
    // Design units -> frame pixels through the director's letter-boxed viewport.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect& viewport = director->getViewport();
    const float scale = director->getViewportScale();
    // SDL's y runs down, so the height is flipped. With a design height of 1280, a scale of 0.5
    // and a viewport starting at y 100, design y 1280 becomes 100 and design y 0 becomes 740.
    float x = viewport.getMinX() + designPoint.x * scale;
    float y =
        viewport.getMinY() + (director->getDesignResolutionSize().height - designPoint.y) * scale;
    // Frame pixels -> window points, which differ on a scaled or dense window.
    if (SDL_Window* window = _app.getWindow()) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        if (renderer && SDL_GetRendererOutputSize(renderer, &pw, &ph) == 0 && pw > 0 && ph > 0) {
            // A 720 point window drawn at 1440 pixels halves x, so 300 becomes 150. Without a
            // window or renderer the frame pixels are used as they are.
            x *= static_cast<float>(w) / static_cast<float>(pw);
            y *= static_cast<float>(h) / static_cast<float>(ph);
        }
    }
    SDL_Event event{};
    event.type = type;
    // The event is a union, so only the member that belongs to the type is filled in.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<int>(std::lround(x));
        event.motion.y = static_cast<int>(std::lround(y));
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(std::lround(x));
        event.button.y = static_cast<int>(std::lround(y));
    }
    push(event);
}

void SdlEventPoster::backKey(unsigned type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    push(event);
}

void SdlEventPoster::plain(unsigned type) {
    SDL_Event event{};
    event.type = type;
    push(event);
}

void SdlEventPoster::push(SDL_Event& event) {
    // SDL copies the event into its queue, so the caller's local event may go out of scope.
    SDL_PushEvent(&event);
    _pushed = true;
}
