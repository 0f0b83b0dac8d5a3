#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

// Game code sees only the name; SDL's headers stay in the engine's sources.
struct SDL_Surface;

namespace engine {

// A decoded image, kept in memory as an RGBA32 surface (straight alpha).
// Renderers upload it on first use, so one texture draws headless and in the
// window alike. Its pixels do not change after creation. One image pixel is
// one design unit.
class Texture2D : public Ref {
public:
    // Takes ownership of `surface` (any format; converted to RGBA32). Null,
    // with the surface freed, when the conversion fails or `surface` is null.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // Decodes the PNG or JPEG at `fullPath`. Null and a log line when missing,
    // undecodable, or refused as a bad picture (see ImageHeader).
    static Texture2D* createWithFile(const std::string& fullPath);
    // Decodes a PNG or JPEG held in memory, checked the same way. Null and a
    // log line on failure.
    static Texture2D* createWithImageData(const void* data, std::size_t size);
    ~Texture2D() override;

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const {
        return {static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)};
    }
    // The pixels (RGBA32, origin top-left); not to be changed.
    SDL_Surface* getSurface() const { return _surface; }

    // Whether every pixel is fully opaque, known from the pixels at creation.
    bool isOpaque() const { return _opaque; }
    // Whether every pixel of the rectangle (pixels, origin top-left, clipped
    // to the picture) is fully opaque. The answer for a rectangle is kept, as
    // the frames of a sheet are asked about again every frame.
    bool isOpaqueIn(int x, int y, int width, int height) const;

    // Linear filtering (default) or nearest, for pixel-exact glyphs.
    void setLinearFilter(bool linear) { _linearFilter = linear; }
    bool isLinearFilter() const { return _linearFilter; }

    // Where the image came from (full path or cache key), for log lines.
    const std::string& getSourceName() const { return _sourceName; }
    void setSourceName(const std::string& name) { _sourceName = name; }

private:
    explicit Texture2D(SDL_Surface* surface);

    bool scanOpaque(int x, int y, int width, int height) const;

    SDL_Surface* _surface;  // owned
    int _pixelsWide;
    int _pixelsHigh;
    bool _opaque;
    mutable std::unordered_map<std::uint64_t, bool> _opaqueAreas;  // by packed rectangle
    bool _linearFilter = true;
    std::string _sourceName;
};

}  // namespace engine
