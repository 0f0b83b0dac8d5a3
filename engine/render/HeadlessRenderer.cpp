/*
 * Pairs an offscreen surface with a software renderer drawing into it; create frees the surface if
 * the second step fails, so callers get both or null.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("HeadlessRenderer: cannot create a %dx%d target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("HeadlessRenderer: cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(renderer, surface));
}

HeadlessRenderer::HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer), _surface(surface) {}

HeadlessRenderer::~HeadlessRenderer() {
    // The base destructor runs only after this body, so the renderer must go here, while its
    // surface still exists; the base's repeat call then finds null and returns.
    destroyRenderer();
    SDL_FreeSurface(_surface);
}

}  // namespace engine
