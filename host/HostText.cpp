/*
 * Turns a line of text into a sprite by rendering it with SDL_ttf and making a texture of the
 * result; the font is opened and closed again on each call.
 */
#include "host/HostText.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/text/TtfMeasure.h"

engine::Sprite* HostText::createLabel(const std::string& text, int pointSize,
                                      const engine::Color3B& color) {
    if (text.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        engine::log("host: no text in overlays (%s)", TTF_GetError());
        return nullptr;
    }
    const std::string file = engine::TtfMeasure::systemFontFile("", text);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
    if (!font) {
        engine::log("host: can't open the font %s (%s)", file.c_str(), TTF_GetError());
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, 255});
    // The rendered surface has its own pixels, so the font isn't needed for the texture.
    TTF_CloseFont(font);
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}
