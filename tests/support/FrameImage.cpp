/*
 * Holds a picture as tightly packed RGBA bytes and answers questions about its colours. Surfaces
 * and loaded files both pass through fromSurface, which brings them to one pixel format. Questions
 * in design units are first turned into pixel positions with the stored viewport, scale and design
 * height, flipping y on the way; the counting and averaging then work on a clamped pixel box.
 * Whole pictures can also be compared pixel by pixel or saved as PNG.
 */
#include "FrameImage.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace testing_support {
namespace {

// Packs four channel bytes into one integer, red lowest, to serve as a set key: 1, 2, 0, 255 gives
// 0xFF000201.
std::uint32_t packed(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

FrameImage::FrameImage(int width, int height, std::vector<std::uint8_t> pixels,
                       const engine::Rect& viewport, float scale, float designHeight)
    : _width(width),
      _height(height),
      _pixels(std::move(pixels)),
      _viewport(viewport),
      _scale(scale),
      _designHeight(designHeight) {}

FrameImage FrameImage::fromSurface(SDL_Surface* surface, const engine::Rect& viewport, float scale,
                                   float designHeight) {
    // The conversion makes a new surface, freed below; the caller still owns the one passed in. A
    // null surface or a failed conversion leaves both sizes at 0 and so yields an empty picture.
    SDL_Surface* rgba =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    const int w = rgba ? rgba->w : 0;
    const int h = rgba ? rgba->h : 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Copied row by row because a surface's pitch may include padding after the pixels, while
    // _pixels has none.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return FrameImage(w, h, std::move(pixels), viewport, scale, designHeight);
}

std::optional<FrameImage> FrameImage::load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return std::nullopt;
    const float w = static_cast<float>(surface->w);
    const float h = static_cast<float>(surface->h);
    FrameImage image = fromSurface(surface, engine::Rect{0.0f, 0.0f, w, h}, 1.0f, h);
    SDL_FreeSurface(surface);
    return image;
}

bool FrameImage::savePng(const std::string& path) const {
    // The surface borrows _pixels instead of copying them, so freeing it leaves them alone. SDL
    // takes a non-const pointer, hence the cast; saving just reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.data()), _width,
                                           _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

engine::Color4B FrameImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const std::uint8_t* p =
        _pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                          static_cast<std::size_t>(x)) *
                             4;
    return {p[0], p[1], p[2], p[3]};
}

// With the viewport's minimum corner at (10, 20), scale 2 and design height 100, the design point
// (5, 90) lands on pixel (20, 40).
engine::Color4B FrameImage::at(const engine::Vec2& designPoint) const {
    const float x = _viewport.getMinX() + designPoint.x * _scale;
    const float y = _viewport.getMinY() + (_designHeight - designPoint.y) * _scale;
    // Floor, not a plain cast: -0.5 would be cut to column 0, but it lies outside the picture and
    // must become -1.
    return pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// Flipping y makes the rectangle's top edge, its maximum y, the first row. Edges are rounded
// rather than sizes, so rectangles sharing an edge neither overlap nor leave a gap. With origin 0
// and scale 1.5, x from 1 to 5 gives 1.5 and 7.5, rounded to 2 and 8: columns 2 to 7.
FrameImage::PixelBox FrameImage::boxOf(const engine::Rect& designRect) const {
    auto toPixel = [this](float design, float origin) {
        return static_cast<int>(std::lround(origin + design * _scale));
    };
    PixelBox box{toPixel(designRect.getMinX(), _viewport.getMinX()),
                 toPixel(_designHeight - designRect.getMaxY(), _viewport.getMinY()),
                 toPixel(designRect.getMaxX(), _viewport.getMinX()),
                 toPixel(_designHeight - designRect.getMinY(), _viewport.getMinY())};
    // The low edge is clamped first because it is the lower bound for the high one. A rectangle
    // wholly outside collapses to an empty box, which the loops skip.
    box.x0 = std::clamp(box.x0, 0, _width);
    box.x1 = std::clamp(box.x1, box.x0, _width);
    box.y0 = std::clamp(box.y0, 0, _height);
    box.y1 = std::clamp(box.y1, box.y0, _height);
    return box;
}

std::size_t FrameImage::countDistinct(const PixelBox& box) const {
    std::unordered_set<std::uint32_t> colours;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            colours.insert(packed(&_pixels[(static_cast<std::size_t>(y) * _width + x) * 4]));
    return colours.size();
}

std::size_t FrameImage::countDistinctColours() const {
    return countDistinct(PixelBox{0, 0, _width, _height});
}

std::size_t FrameImage::countDistinctColours(const engine::Rect& designRect) const {
    return countDistinct(boxOf(designRect));
}

engine::Color4B FrameImage::meanColour(const engine::Rect& designRect) const {
    const PixelBox box = boxOf(designRect);
    const double count = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
    // An empty box must leave here, before the division by count.
    if (count <= 0.0) return {0, 0, 0, 0};
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            for (int c = 0; c < 4; ++c)
                sums[c] += _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + c];
    // Rounds to nearest: red values 10 and 13 average 11.5 and give 12. Alpha is averaged like the
    // other channels and does not weight them.
    auto mean = [&](int c) { return static_cast<std::uint8_t>(std::lround(sums[c] / count)); };
    return {mean(0), mean(1), mean(2), mean(3)};
}

double FrameImage::differenceFrom(const FrameImage& reference, int tolerance) const {
    // The sizes must match before the loop, which uses one index for both buffers.
    if (reference._width != _width || reference._height != _height) return 1.0;
    // Two empty pictures count as equal; without this the result would be 0 divided by 0.
    if (_pixels.empty()) return 0.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(_pixels[i + c] - reference._pixels[i + c]) > tolerance) {
                ++differing;
                // A pixel counts once however many channels differ, so 3 such pixels out of 100
                // give 0.03.
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(_pixels.size() / 4);
}

// The limit is inclusive and applies to each channel alone, alpha too: with tolerance 2, a gap of
// 2 passes and 3 fails.
bool nearColour(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string colourText(const engine::Color4B& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ", " + std::to_string(colour.a) + ")";
}

}  // namespace testing_support
