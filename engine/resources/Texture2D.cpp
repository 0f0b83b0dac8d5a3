/*
 * Decodes PNG and JPEG pictures into surfaces that textures own, and answers whether areas of them
 * are opaque. Files and memory blocks take the same path: the header check, the decoder, then
 * conversion to RGBA32 where needed. The opacity scans depend on that conversion, since they step
 * through the pixels four bytes at a time. Results for rectangles are cached, which holds good
 * because the pixels stay the same after creation.
 */
#include "engine/resources/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/ImageHeader.h"

namespace engine {

namespace {

// Decodes `data` once its header passed; null and a log line naming `source`
// otherwise. The decoder is chosen by the checked format, never guessed again.
SDL_Surface* decodeChecked(const std::uint8_t* data, std::size_t size, const std::string& source) {
    std::string problem;
    const std::optional<ImageHeader> header = ImageHeader::read(data, size, &problem);
    if (!header) {
        log("Texture2D: bad picture %s: %s", source.c_str(), problem.c_str());
        return nullptr;
    }
    // SDL takes the length as an int. This keeps the file limit within that range, so the cast
    // below loses nothing for a size up to the limit.
    static_assert(ImageHeader::kMaxFileBytes <= static_cast<std::size_t>(INT_MAX));
    // The 1 makes SDL_image close the stream whether or not decoding succeeds. The stream reads
    // `data` in place, so the bytes must last until this call returns.
    SDL_Surface* surface =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1,
                         header->format == ImageHeader::Format::Png ? "PNG" : "JPG");
    if (!surface) log("Texture2D: cannot decode image %s: %s", source.c_str(), IMG_GetError());
    return surface;
}

}  // namespace

// Needs a non-null RGBA32 surface, which createWithSurface ensures. The scan runs in the body,
// once the surface and the size are set.
Texture2D::Texture2D(SDL_Surface* surface)
    : _surface(surface), _pixelsWide(surface->w), _pixelsHigh(surface->h) {
    _opaque = scanOpaque(0, 0, _pixelsWide, _pixelsHigh);
}

// Rows are found through the pitch, as they may be padded beyond width × 4 bytes. Alpha is the
// fourth byte of a pixel. An empty area counts as opaque.
bool Texture2D::scanOpaque(int x, int y, int width, int height) const {
    for (int row = y; row < y + height; ++row) {
        const auto* pixel = static_cast<const std::uint8_t*>(_surface->pixels) +
                            static_cast<std::ptrdiff_t>(row) * _surface->pitch + x * 4;
        for (int column = 0; column < width; ++column, pixel += 4)
            if (pixel[3] != 255) return false;
    }
    return true;
}

bool Texture2D::isOpaqueIn(int x, int y, int width, int height) const {
    if (_opaque) return true;
    // The far edges are clamped to no less than the near ones, so the size cannot turn negative.
    // In a picture 100 wide, x 90 with width 20 gives 90 to 100.
    const int x0 = std::clamp(x, 0, _pixelsWide);
    const int y0 = std::clamp(y, 0, _pixelsHigh);
    const int x1 = std::clamp(x + width, x0, _pixelsWide);
    const int y1 = std::clamp(y + height, y0, _pixelsHigh);
    // The key has 16 bits for each edge. Testing the far edges is enough, as the near ones are
    // never larger; bigger areas are scanned afresh each time.
    if (x1 > 0xFFFF || y1 > 0xFFFF) return scanOpaque(x0, y0, x1 - x0, y1 - y0);
    // The area from (1, 2) to (3, 4) packs to 0x0001000200030004.
    const std::uint64_t key = static_cast<std::uint64_t>(x0) << 48 |
                              static_cast<std::uint64_t>(y0) << 32 |
                              static_cast<std::uint64_t>(x1) << 16 | static_cast<std::uint64_t>(y1);
    const auto found = _opaqueAreas.find(key);
    if (found != _opaqueAreas.end()) return found->second;
    const bool opaque = scanOpaque(x0, y0, x1 - x0, y1 - y0);
    _opaqueAreas.emplace(key, opaque);
    return opaque;
}

// The renderer is told first, while the surface still exists.
Texture2D::~Texture2D() {
    SdlRenderer::forgetTexture(this);
    SDL_FreeSurface(_surface);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed before the result is tested, so a failed conversion does not leak
        // it.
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
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        log("Texture2D: cannot load image %s: cannot open the file", fullPath.c_str());
        return nullptr;
    }
    // Measured first, so an oversized file is refused without reading it.
    const std::streamoff length = in.tellg();
    if (length < 0) {
        log("Texture2D: cannot load image %s: cannot read the file", fullPath.c_str());
        return nullptr;
    }
    if (static_cast<std::uintmax_t>(length) > ImageHeader::kMaxFileBytes) {
        log("Texture2D: bad picture %s: %lld bytes is above the limit of %zu", fullPath.c_str(),
            static_cast<long long>(length), ImageHeader::kMaxFileBytes);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // The file was opened at its end to measure it, so reading has to go back to the start.
    in.seekg(0);
    // A file that yields fewer bytes than measured fails here instead of reaching the decoder half
    // filled.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        log("Texture2D: cannot load image %s: cannot read the file", fullPath.c_str());
        return nullptr;
    }
    // A null surface passes straight through as a null texture; decodeChecked has already logged
    // the reason.
    Texture2D* texture = createWithSurface(decodeChecked(bytes.data(), bytes.size(), fullPath));
    if (texture) texture->setSourceName(fullPath);
    return texture;
}

// No source name is set here, so a caller wanting one in log lines must set it. The size stands in
// for a path in the messages.
Texture2D* Texture2D::createWithImageData(const void* data, std::size_t size) {
    return createWithSurface(decodeChecked(static_cast<const std::uint8_t*>(data), size,
                                           "in memory (" + std::to_string(size) + " bytes)"));
}

}  // namespace engine
