/*
 * Keeps a picture as one flat pixel array and does the copying, measuring and PNG writing on it. A
 * pixel is found at y * width + x, and blit and crop copy whole rows by that rule. The box from
 * opaqueBox can go straight to crop to trim transparent margins. encodePng lends the array to
 * cairo without copying it.
 */
#include "content/compiler/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

Bitmap::Bitmap(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u) {
    // A zero side is refused here, so crop throws too when it is handed the empty box of a blank
    // picture.
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty bitmap");
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void Bitmap::blit(const Bitmap& source, int x, int y) {
    if (x < 0 || y < 0 || x + source._width > _width || y + source._height > _height)
        throw std::out_of_range("blit outside the bitmap");
    for (int row = 0; row < source._height; ++row)
        std::memcpy(
            &_pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(_width) +
                     static_cast<std::size_t>(x)],
            &source
                 ._pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(source._width)],
            static_cast<std::size_t>(source._width) * sizeof(std::uint32_t));
}

Bitmap::Box Bitmap::opaqueBox() const {
    int left = _width, top = _height, right = -1, bottom = -1;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (pixel(x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // Both edges are inclusive, hence the + 1: opaque pixels in columns 3 to 7 give width 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

// The box must lie inside this picture, as one from opaqueBox does.
Bitmap Bitmap::crop(const Box& box) const {
    Bitmap out(box.width, box.height);
    for (int row = 0; row < box.height; ++row)
        std::memcpy(
            &out._pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(box.width)],
            &_pixels[static_cast<std::size_t>(box.y + row) * static_cast<std::size_t>(_width) +
                     static_cast<std::size_t>(box.x)],
            static_cast<std::size_t>(box.width) * sizeof(std::uint32_t));
    return out;
}

namespace {

// cairo hands the PNG over in pieces, so each call appends to the string behind closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string Bitmap::encodePng() const {
    // cairo only reads the pixels; the cast drops const for its C interface.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(_pixels.data()));
    // Four bytes a pixel already meet cairo's stride alignment for this format, so the rows need
    // no padding.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32,
                                                                   _width, _height, _width * 4);
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    // Thrown after the destroy, so the surface is released on failure too.
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("PNG encoding failed");
    return png;
}
