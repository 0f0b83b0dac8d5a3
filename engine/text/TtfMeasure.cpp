/*
 * Opens TrueType fonts through SDL2_ttf, keeps them in a map and measures text with them. Every
 * font comes through open, which also starts the library when it is first needed. widthWithFile
 * gives up when its file can't be found or opened, while width goes through fontFor, which falls
 * back to an installed font.
 */
#include "engine/text/TtfMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Utf8.h"

namespace engine {

TtfMeasure& TtfMeasure::getInstance() {
    return *Singleton<TtfMeasure>::getUntilExit([] { return new TtfMeasure(); });
}

TtfMeasure::~TtfMeasure() {
    purge();
}

// Fonts are closed before TTF_Quit because they must not outlive the library. Resetting the flag
// lets a later open start it again and makes a second purge harmless.
void TtfMeasure::purge() {
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    _fonts.clear();
    if (_initialised) TTF_Quit();
    _initialised = false;
}

TTF_Font* TtfMeasure::open(const std::string& fullPath, float pointSize) {
    // The rounded size is part of the key: 12.4 and 12 share one font, and 0.3 becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(pointSize)));
    const auto key = std::make_pair(fullPath, size);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (!_initialised) {
        if (TTF_Init() != 0) {
            log("TtfMeasure: TTF_Init failed: %s", TTF_GetError());
            return nullptr;
        }
        _initialised = true;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), size);
    // A failure is not stored, so the next request for this font tries the file again.
    if (!font) {
        log("TtfMeasure: can't open %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

std::optional<float> TtfMeasure::measure(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0.0f;
    int width = 0;
    int height = 0;
    const std::string copy(text);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(font, copy.c_str(), &width, &height) != 0) {
        log("TtfMeasure: can't measure \"%s\": %s", copy.c_str(), TTF_GetError());
        return std::nullopt;
    }
    return static_cast<float>(width);
}

std::optional<float> TtfMeasure::widthWithFile(const std::string& fontFile, float pointSize,
                                               std::string_view text) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fullPath.empty()) return std::nullopt;
    TTF_Font* font = open(fullPath, pointSize);
    if (!font) return std::nullopt;
    return measure(font, text);
}

std::string TtfMeasure::systemFontFile(std::string_view, std::string_view text) {
    // One CJK character switches the font for the whole text, Latin letters included.
    return Utf8::containsCjk(text) ? kCjkFont : kLatinFont;
}

_TTF_Font* TtfMeasure::fontFor(const std::string& font, float pointSize, std::string_view text) {
    const FileUtils& files = FileUtils::getInstance();
    if (!font.empty() && files.isFileExist(font)) {
        // A file that exists but won't open falls through to the system font as well.
        if (TTF_Font* opened = open(files.fullPathForFilename(font), pointSize)) return opened;
    }
    if (TTF_Font* opened = open(systemFontFile(font, text), pointSize)) return opened;
    log("TtfMeasure: no font for \"%s\"", font.c_str());
    return nullptr;
}

float TtfMeasure::width(const std::string& font, float pointSize, std::string_view text) {
    TTF_Font* opened = fontFor(font, pointSize, text);
    return opened ? measure(opened, text).value_or(0.0f) : 0.0f;
}

}  // namespace engine
