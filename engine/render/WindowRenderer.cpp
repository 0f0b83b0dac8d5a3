/*
 * Opens the window and the SDL renderer that the shared drawing code in the base class works on.
 * Everything that can fail happens in the factory, so the constructor only ever receives a valid
 * pair. From then on the object owns both, and its destructor takes them down in reverse order.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title, int width,
                                                       int height,
                                                       const ContextAttributes& attributes) {
    // SDL applies these settings to GL contexts created afterwards, so they come before the window
    // and the renderer.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("WindowRenderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log("WindowRenderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("WindowRenderer: cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(renderer, window));
}

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, SDL_Window* window)
    : SdlRenderer(renderer), _window(window) {}

WindowRenderer::~WindowRenderer() {
    // The base destructor runs only after this body, when the window is already gone, so the
    // renderer has to be destroyed here first.
    destroyRenderer();
    SDL_DestroyWindow(_window);
}

}  // namespace engine
