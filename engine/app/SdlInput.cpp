/*
 * Turns each SDL event that the run loop polls into a touch or back key for the director's
 * dispatcher, or into a background change for the delegate. A press or back key is offered to the
 * overlay first, and flags remember who took it, so that what follows goes the same way as its
 * start. Events arrive one at a time through handle, and the flags are the only state kept between
 * them.
 */
#include "engine/app/SdlInput.h"

#include <utility>

#include "engine/app/AppDelegate.h"
#include "engine/app/FrameOverlay.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

// Scales by output size over window size: in a window 360 wide with an output 720 wide, x = 100
// becomes pixel 200. Without a window, a renderer or a usable size the coordinates count as pixels
// already. Only a new press checks the result; moves and releases are passed on regardless, so a
// drag that ends in a letterbox bar still gets its end.
bool SdlInput::toDesign(int windowX, int windowY, SDL_Window* window, Vec2* out) const {
    // Window coordinates may differ from drawable pixels (high-density screens).
    float pixelX = static_cast<float>(windowX);
    float pixelY = static_cast<float>(windowY);
    if (window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        if (renderer && SDL_GetRendererOutputSize(renderer, &pw, &ph) == 0 && w > 0 && h > 0) {
            pixelX *= static_cast<float>(pw) / static_cast<float>(w);
            pixelY *= static_cast<float>(ph) / static_cast<float>(h);
        }
    }
    return Director::getInstance()->convertFramePointToDesign({pixelX, pixelY}, out);
}

void SdlInput::setBackground(bool background) {
    // Minimising can bring several events for one change, such as minimised and hidden; the
    // delegate hears of it once. The flag is kept even without a delegate, since the run loop
    // reads it to decide on drawing.
    if (background == _background) return;
    _background = background;
    if (!_delegate) return;
    if (background)
        _delegate->applicationDidEnterBackground();
    else
        _delegate->applicationWillEnterForeground();
}

bool SdlInput::handle(const SDL_Event& event, SDL_Window* window) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT || _touchDown) break;
            Vec2 p;
            // Leaving before _touchDown is set means the moves and the release of a press in a bar
            // are ignored as well.
            if (!toDesign(event.button.x, event.button.y, window, &p)) break;
            _touchDown = true;
            _overlayPress = _overlay && _overlay->pressBegan(p);
            if (!_overlayPress) dispatcher->dispatchTouchBegan(kMouseTouchId, p);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Drops hovering without a button, and also the moves of an overlay press: the overlay
            // hears only where it began and ended.
            if (!_touchDown || _overlayPress) break;
            Vec2 p;
            toDesign(event.motion.x, event.motion.y, window, &p);
            dispatcher->dispatchTouchMoved(kMouseTouchId, p);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !_touchDown) break;
            Vec2 p;
            toDesign(event.button.x, event.button.y, window, &p);
            _touchDown = false;
            if (_overlayPress) {
                _overlayPress = false;
                _overlay->pressEnded(p);
            } else {
                dispatcher->dispatchTouchEnded(kMouseTouchId, p);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Key repeat is skipped, so holding the key down gives one press.
            if (!isBackKey(event.key.keysym.sym) || event.key.repeat) break;
            _overlayBack = _overlay && _overlay->backPressed();
            if (!_overlayBack) dispatcher->dispatchKeyPressed(kKeyBack);
            break;
        // The exchange clears the overlay's claim as it reads it. It runs only for a back key, so
        // releasing some other key meanwhile leaves the claim in place.
        case SDL_KEYUP:
            // The release follows its press, even when the dialog is gone by now.
            if (isBackKey(event.key.keysym.sym) && !std::exchange(_overlayBack, false))
                dispatcher->dispatchKeyReleased(kKeyBack);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger that was down when focus went will never come up.
                    if (_touchDown) {
                        // With the flag cleared, a mouse-up that arrives after all is ignored, and
                        // listeners don't hear an end after the cancel.
                        _touchDown = false;
                        if (!std::exchange(_overlayPress, false))
                            dispatcher->dispatchTouchCancelled(kMouseTouchId, {});
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
