#include "engine/util/Inflate.h"

// Lets zlib take the input as const bytes.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Window bits 15 with 32 added: accept both zlib and gzip headers.
constexpr int kAutoDetectWindowBits = 15 + 32;
constexpr std::size_t kChunk = 64u << 10;

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate::decompress(std::span<const std::uint8_t> input,
                                                             std::size_t maxOutput) {
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectWindowBits) != Z_OK) return std::nullopt;

    std::vector<std::uint8_t> out;
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // zlib counts in uInt; feed larger buffers piecewise.
        if (stream.avail_in == 0 && consumed < input.size()) {
            const std::size_t piece = std::min<std::size_t>(input.size() - consumed, UINT_MAX);
            stream.next_in = input.data() + consumed;
            stream.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        // One byte over the limit is enough to know the output is too large.
        const std::size_t left = maxOutput - out.size();
        const std::size_t room = left >= kChunk ? kChunk : left + 1;
        const std::size_t before = out.size();
        out.resize(before + room);
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + room - stream.avail_out);
        if (out.size() > maxOutput) break;
        // No progress without more input: go on with the next piece, or give
        // up when the input ended before the stream did.
        if (status == Z_BUF_ERROR) {
            if (stream.avail_in != 0 || consumed == input.size()) break;
            status = Z_OK;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > maxOutput) return std::nullopt;
    return out;
}

}  // namespace engine
