#pragma once

#include <SDL.h>

#include "engine/math/Vec2.h"

namespace engine {

class AppDelegate;
class FrameOverlay;

// Turns SDL events into engine input: the left mouse button (or a finger,
// through SDL's mouse emulation) is the one touch, in design units through the
// director's letter-boxed viewport; a press in a letterbox bar is ignored.
// Escape, Backspace and the platform back key give the back key (code 6).
// Minimising or hiding the window sends the app to the background; restoring
// brings it back. A host overlay is asked first whether it takes a press or
// the back key.
class SdlInput {
public:
    // `delegate` may be null (no background/foreground handling), and so may
    // `overlay`.
    explicit SdlInput(AppDelegate* delegate, FrameOverlay* overlay = nullptr)
        : _delegate(delegate), _overlay(overlay) {}

    // Handles one event; returns false when the user asked to quit.
    bool handle(const SDL_Event& event, SDL_Window* window);
    bool isInBackground() const { return _background; }

private:
    bool toDesign(int windowX, int windowY, SDL_Window* window, Vec2* out) const;
    void setBackground(bool background);

    AppDelegate* _delegate;
    FrameOverlay* _overlay;
    bool _touchDown = false;
    bool _overlayPress = false;  // the press that is down belongs to the overlay
    bool _overlayBack = false;   // the back key that is down belongs to the overlay
    bool _background = false;
};

}  // namespace engine
