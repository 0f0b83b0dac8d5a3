#pragma once

#include <memory>

#include "engine/render/SdlRenderer.h"

namespace engine {

// Draws with SDL's software renderer into an offscreen surface: no display or
// GPU needed. Tests, screenshots and the headless demo use it; the surface
// holds the last frame after endFrame.
class HeadlessRenderer : public SdlRenderer {
public:
    // A target of `width` × `height` pixels; null (logged) if SDL refuses.
    static std::unique_ptr<HeadlessRenderer> create(int width, int height);
    ~HeadlessRenderer() override;

    // The frame image (RGBA32, origin top-left).
    SDL_Surface* getSurface() const { return _surface; }

private:
    HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* _surface;  // owned; outlives the renderer drawing into it
};

}  // namespace engine
