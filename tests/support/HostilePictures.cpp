#include "HostilePictures.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

namespace {

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// One chunk; `claimedLength` replaces the true length when given.
void chunk(std::string& out, const char* type, const std::string& data,
           long long claimedLength = -1) {
    put32(out, static_cast<std::uint32_t>(claimedLength >= 0 ? claimedLength : data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

std::string header(int width, int height) {
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    return ihdr;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// A zlib stream of `rows` copies of `row`: the row is deflated once, ended by
// a full flush (byte-aligned, no reference to earlier data), and the blocks
// are repeated, so building gigabytes of pixels costs a few megabytes.
std::string repeatedRows(const std::string& row, int rows) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::vector<Bytef> block(deflateBound(&z, row.size()) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = static_cast<uInt>(row.size());
    z.next_out = block.data();
    z.avail_out = static_cast<uInt>(block.size());
    deflate(&z, Z_FULL_FLUSH);
    const std::string once(reinterpret_cast<char*>(block.data()), block.size() - z.avail_out);
    deflateEnd(&z);

    uLong rowSum = adler32(1, reinterpret_cast<const Bytef*>(row.data()), row.size());
    uLong sum = 1;
    std::string out("\x78\xda", 2);
    out.reserve(once.size() * rows + 16);
    for (int i = 0; i < rows; ++i) {
        out += once;
        sum = adler32_combine(sum, rowSum, static_cast<z_off_t>(row.size()));
    }
    out += std::string("\x03\x00", 2);  // the final, empty block
    put32(out, static_cast<std::uint32_t>(sum));
    return out;
}

}  // namespace

std::string HostilePictures::hugePng(int width, int height) {
    std::string png = kSignature;
    chunk(png, "IHDR", header(width, height));
    // Each row: the filter byte, then width RGBA pixels, all clear.
    chunk(png, "IDAT",
          repeatedRows(std::string(1 + static_cast<std::size_t>(width) * 4, '\0'), height));
    chunk(png, "IEND", "");
    return png;
}

std::string HostilePictures::longChunkPng() {
    std::string png = kSignature;
    chunk(png, "IHDR", header(16, 16));
    chunk(png, "bKGD", std::string(6, '\0'), 16 << 20);
    const std::string rows = std::string(1 + 16 * 4, '\x80');
    std::string pixels;
    for (int i = 0; i < 16; ++i)
        pixels += rows;
    std::vector<Bytef> packed(compressBound(pixels.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(pixels.data()),
             pixels.size());
    chunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
    chunk(png, "IEND", "");
    return png;
}

std::string HostilePictures::hugeJpegHeader(int width, int height) {
    std::string jpeg("\xFF\xD8", 2);
    // SOF0: length 17, 8 bits, height, width, three components.
    jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
    jpeg.push_back(static_cast<char>(height >> 8));
    jpeg.push_back(static_cast<char>(height & 0xFF));
    jpeg.push_back(static_cast<char>(width >> 8));
    jpeg.push_back(static_cast<char>(width & 0xFF));
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return jpeg;
}

void HostilePictures::write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
