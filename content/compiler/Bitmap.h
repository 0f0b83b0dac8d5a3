#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture in memory: 32-bit premultiplied ARGB pixels, rows top to bottom,
// the layout cairo draws into. Encodes to PNG bytes that depend only on the
// pixels, so two compiles give identical files.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint32_t* data() { return _pixels.data(); }
    const std::uint32_t* data() const { return _pixels.data(); }
    std::uint32_t pixel(int x, int y) const;

    // Copies `source` with its top-left corner at (x, y); it must fit.
    void blit(const Bitmap& source, int x, int y);
    // The smallest box holding every pixel that is not fully transparent;
    // width 0 when the picture is empty.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Box opaqueBox() const;
    Bitmap crop(const Box& box) const;

    std::string encodePng() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
};
