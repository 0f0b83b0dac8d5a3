#include "engine/resources/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

Texture2D::Texture2D(SDL_Surface* surface)
    : _surface(surface), _pixelsWide(surface->w), _pixelsHigh(surface->h) {}

Texture2D::~Texture2D() {
    SdlRenderer::forgetTexture(this);
    SDL_FreeSurface(_surface);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            log("Texture2D: cannot convert an image to RGBA: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return autoreleased(new Texture2D(surface));
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        log("Texture2D: cannot load image %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture2D* texture = createWithSurface(surface);
    if (texture) texture->setSourceName(fullPath);
    return texture;
}

Texture2D* Texture2D::createWithImageData(const void* data, std::size_t size) {
    SDL_Surface* surface = nullptr;
    if (data && size > 0 && size <= static_cast<std::size_t>(INT_MAX))
        surface = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!surface) {
        log("Texture2D: cannot decode an image of %zu bytes: %s", size, IMG_GetError());
        return nullptr;
    }
    return createWithSurface(surface);
}

}  // namespace engine
