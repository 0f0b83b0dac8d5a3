#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What a PNG or JPEG file says about itself, read from its structure before
// any decoder sees it. Pictures come from the package and from downloaded
// updates, so a file is handed to a decoder only when its structure holds
// together and its size is within what the game ever shows:
//  - PNG: the first chunk is the header, every chunk lies wholly inside the
//    file and the end chunk is reached (a chunk length past the end made the
//    decoder spin);
//  - JPEG: every segment up to the frame header lies inside the file and the
//    frame header gives the size.
// The limits: the content packer makes sheets of at most 2048 on a side (the
// largest today is 2048 × 775); 4096 on a side is twice that and the common
// texture limit of phones, and 4096 × 2048 pixels (32 MB decoded) is five
// times the largest sheet and holds a capture of a 1440 × 3200 screen. A
// file within these limits needs far less than 64 MB.
class ImageHeader {
public:
    enum class Format { Png, Jpeg };

    static constexpr int kMaxSide = 4096;
    static constexpr long long kMaxPixels = 4096LL * 2048;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // The header of the picture in `data`, or nothing with the reason (for
    // the log) in `problem`.
    static std::optional<ImageHeader> read(const std::uint8_t* data, std::size_t size,
                                           std::string* problem);

    Format format = Format::Png;
    int width = 0;
    int height = 0;
};

}  // namespace engine
