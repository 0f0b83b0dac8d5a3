/*
 * Fills an in-memory 32-bit surface with zeros through SDL and has SDL_image save it as a PNG.
 */
#include "fuzz/support/BlankPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

bool saveBlankPng(const std::string& path, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) fail(std::string("can't make a picture: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, 0);
    // The result is kept first so the surface is freed whether or not the save worked.
    const int saved = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return saved == 0;
}

}  // namespace fuzz
