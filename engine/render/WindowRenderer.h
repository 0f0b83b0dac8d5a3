#pragma once

#include <memory>
#include <string>

#include "engine/render/ContextAttributes.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// What a person plays on: an SDL window with an accelerated, vsynced
// SDL_Renderer (SDL's software renderer on the window when no accelerated one
// exists). The output size follows the window's drawable size, so the host
// gives it to the director after every resize.
class WindowRenderer : public SdlRenderer {
public:
    // A resizable window of `width` × `height` screen units with the context
    // hints `attributes`; null (logged) if SDL's video is not available.
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int width, int height,
                                                  const ContextAttributes& attributes);
    ~WindowRenderer() override;

    SDL_Window* getWindow() const { return _window; }

private:
    WindowRenderer(SDL_Renderer* renderer, SDL_Window* window);
    SDL_Window* _window;  // owned; destroyed after the renderer
};

}  // namespace engine
