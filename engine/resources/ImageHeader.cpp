/*
 * Finds the format and pixel size of a PNG or JPEG held in memory without decoding any pixels, and
 * refuses files or pictures above fixed limits. The entry point picks a reader by the leading
 * bytes; that reader steps from block to block, checking each length against the bytes left before
 * moving on. PNG is followed to its end chunk, JPEG only to its frame header.
 */
#include "engine/resources/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

// Each byte is widened before the shift, since a value of 0x80 or more shifted by 24 would not fit
// a signed int. Bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

int bigEndian16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// Returns false in every case, so a caller can report and leave in one statement; `problem` may be
// null.
bool fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

// Takes long long so that any 32-bit PNG side arrives unchanged. The product is formed only after
// both sides have passed the side limit.
bool withinLimits(long long width, long long height, std::string* problem) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return fail(problem, "empty size " + size);
    if (width > ImageHeader::kMaxSide || height > ImageHeader::kMaxSide ||
        width * height > ImageHeader::kMaxPixels)
        return fail(problem, "size " + size + " is above the limit of " +
                                 std::to_string(ImageHeader::kMaxSide) + " on a side and " +
                                 std::to_string(ImageHeader::kMaxPixels) + " pixels");
    return true;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Chunks: length (4, at most 2^31 - 1), type (4), data (length), CRC (4).
bool readPng(const std::uint8_t* data, std::size_t size, ImageHeader* header,
             std::string* problem) {
    constexpr std::size_t kChunkFrame = 12;
    std::size_t at = sizeof kPngSignature;
    bool first = true;
    while (true) {
        // `at` never passes `size`, so this unsigned subtraction cannot wrap.
        if (size - at < kChunkFrame) return fail(problem, "the file ends before its last chunk");
        const std::uint32_t length = bigEndian32(data + at);
        const std::uint8_t* type = data + at + 4;
        // Comparing with what is left avoids an overflowing sum: with 20 bytes left, a chunk may
        // hold at most 8 bytes of data.
        if (length > 0x7fffffffu || length > size - at - kChunkFrame)
            return fail(problem, "chunk " + std::string(type, type + 4) + " of " +
                                     std::to_string(length) + " bytes runs past the end");
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return fail(problem, "the first chunk is not the header");
            const std::uint32_t width = bigEndian32(type + 4), height = bigEndian32(type + 8);
            // Checked while still unsigned, before the narrowing to int below.
            if (!withinLimits(width, height, problem)) return false;
            header->width = static_cast<int>(width);
            header->height = static_cast<int>(height);
            first = false;
        }
        // Only here does the walk succeed, so a file cut short is refused even though its size is
        // already known.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
}

// Segments: 0xFF, marker, then (except for the few stand-alone markers) a
// 2-byte length that counts itself. The frame header (SOF0..SOF15 without
// 0xC4, 0xC8 and 0xCC) holds precision, height and width.
bool readJpeg(const std::uint8_t* data, std::size_t size, ImageHeader* header,
              std::string* problem) {
    // Skips the two-byte start marker the caller has matched.
    std::size_t at = 2;
    while (true) {
        if (size - at < 2 || data[at] != 0xFF)
            return fail(problem, "no frame header before the end of the segments");
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // a fill byte
            // Moves one byte only, so the second 0xFF can open the real marker: FF FF C0 is read
            // as FF C0.
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // A second start, the end of the image or the start of the scan: no frame header can be
        // expected after these.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return fail(problem, "no frame header before the image data");
        if (size - at < 2) return fail(problem, "the file ends inside a segment");
        const std::size_t length = static_cast<std::size_t>(bigEndian16(data + at));
        if (length < 2 || length > size - at)
            return fail(problem,
                        "a segment of " + std::to_string(length) + " bytes runs past the end");
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length 2, precision 1, height 2, width 2 and component count 1 make 8 bytes, which
            // keeps the reads below inside the segment.
            if (length < 8) return fail(problem, "the frame header is too short");
            header->height = bigEndian16(data + at + 3);
            header->width = bigEndian16(data + at + 5);
            return withinLimits(header->width, header->height, problem);
        }
        // The length includes its own two bytes, so this lands on the next marker.
        at += length;
    }
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(const std::uint8_t* data, std::size_t size,
                                             std::string* problem) {
    if (!data || size == 0) {
        fail(problem, "no data");
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        fail(problem, std::to_string(size) + " bytes is above the limit of " +
                          std::to_string(kMaxFileBytes));
        return std::nullopt;
    }
    ImageHeader header;
    bool ok = false;
    // The size test comes first so that memcmp never reads past a short buffer.
    if (size >= sizeof kPngSignature &&
        std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        header.format = Format::Png;
        ok = readPng(data, size, &header, problem);
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        header.format = Format::Jpeg;
        ok = readJpeg(data, size, &header, problem);
    } else {
        fail(problem, "not a PNG or JPEG picture");
    }
    // A header filled in before the failure is dropped, so callers never see a partial result.
    if (!ok) return std::nullopt;
    return header;
}

}  // namespace engine
