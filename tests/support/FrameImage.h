#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace testing_support {

// A rendered frame (or a reference picture) as RGBA pixels, origin top-left,
// that remembers where the design area sat in it, so tests can ask about
// design points and rectangles (y up) the way the game places things.
class FrameImage {
public:
    // Copies `surface` (any format; null gives an empty picture). `viewport` is the design area in
    // the surface's pixels, `scale` the pixels per design unit and `designHeight` the height of the
    // design area in design units.
    static FrameImage fromSurface(SDL_Surface* surface, const engine::Rect& viewport, float scale,
                                  float designHeight);
    // Reads a PNG or JPG; its design area is the whole picture at one pixel per
    // unit. Nothing when the file cannot be read.
    static std::optional<FrameImage> load(const std::string& path);
    // Writes a PNG (to keep a reference picture); false on failure.
    bool savePng(const std::string& path) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // One pixel, origin top-left; transparent black outside the picture.
    engine::Color4B pixel(int x, int y) const;
    // The pixel under a design point.
    engine::Color4B at(const engine::Vec2& designPoint) const;

    // Distinct colours (alpha included) in the whole picture, or in the pixels
    // a design rectangle covers.
    std::size_t countDistinctColours() const;
    std::size_t countDistinctColours(const engine::Rect& designRect) const;
    // The channel-wise mean (rounded) of the pixels a design rectangle covers;
    // transparent black when it covers none.
    engine::Color4B meanColour(const engine::Rect& designRect) const;
    // The share (0..1) of pixels where some channel differs from `reference`
    // by more than `tolerance`; 1 when the sizes differ.
    double differenceFrom(const FrameImage& reference, int tolerance) const;

private:
    struct PixelBox {
        int x0, y0, x1, y1;  // [x0, x1) × [y0, y1), clamped to the picture
    };
    FrameImage(int width, int height, std::vector<std::uint8_t> pixels,
               const engine::Rect& viewport, float scale, float designHeight);
    PixelBox boxOf(const engine::Rect& designRect) const;
    std::size_t countDistinct(const PixelBox& box) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;  // RGBA, rows packed
    engine::Rect _viewport;
    float _scale;
    float _designHeight;
};

// Each channel of `a` within `tolerance` of `b`.
bool nearColour(const engine::Color4B& a, const engine::Color4B& b, int tolerance);
// "(r, g, b, a)", for failure messages.
std::string colourText(const engine::Color4B& colour);

}  // namespace testing_support
