#include "engine/text/TtfMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Utf8.h"

namespace engine {

TtfMeasure& TtfMeasure::getInstance() {
    static TtfMeasure instance;
    return instance;
}

TtfMeasure::~TtfMeasure() {
    purge();
}

void TtfMeasure::purge() {
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    _fonts.clear();
    if (_initialised) TTF_Quit();
    _initialised = false;
}

TTF_Font* TtfMeasure::open(const std::string& fullPath, int pointSize) {
    const auto key = std::make_pair(fullPath, pointSize);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (!_initialised) {
        if (TTF_Init() != 0) {
            log("TtfMeasure: TTF_Init failed: %s", TTF_GetError());
            return nullptr;
        }
        _initialised = true;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!font) {
        log("TtfMeasure: can't open %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

std::optional<float> TtfMeasure::widthWithFile(const std::string& fontFile, float pointSize,
                                               std::string_view text) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fullPath.empty()) return std::nullopt;
    const int size = std::max(1, static_cast<int>(std::lround(pointSize)));
    TTF_Font* font = open(fullPath, size);
    if (!font) return std::nullopt;
    if (text.empty()) return 0.0f;
    int width = 0;
    int height = 0;
    const std::string copy(text);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(font, copy.c_str(), &width, &height) != 0) {
        log("TtfMeasure: can't measure text in %s: %s", fullPath.c_str(), TTF_GetError());
        return std::nullopt;
    }
    return static_cast<float>(width);
}

std::string TtfMeasure::systemFontFile(std::string_view, std::string_view text) {
    return Utf8::containsCjk(text) ? kCjkFont : kLatinFont;
}

float TtfMeasure::width(const std::string& font, float pointSize, std::string_view text) {
    if (!font.empty() && FileUtils::getInstance().isFileExist(font)) {
        if (const auto w = widthWithFile(font, pointSize, text)) return *w;
    }
    const std::string system = systemFontFile(font, text);
    if (const auto w = widthWithFile(system, pointSize, text)) return *w;
    log("TtfMeasure: no font to measure with for \"%s\"", font.c_str());
    return 0.0f;
}

}  // namespace engine
