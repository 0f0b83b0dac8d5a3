#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Decompression of zlib-wrapped or gzip data held in memory (embedded
// pictures, downloaded packages' small members).
class Inflate {
public:
    // Output limit by default. Nothing the game ships inflates to more than a
    // few MiB; the limit stops a small hostile input from filling memory.
    static constexpr std::size_t kDefaultMaxOutput = 64u << 20;  // 64 MiB

    // The decompressed bytes of one zlib or gzip stream (told apart by its
    // header); bytes after the end of the stream are ignored. std::nullopt
    // for damaged or truncated input and for output beyond `maxOutput`.
    static std::optional<std::vector<std::uint8_t>> decompress(
        std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultMaxOutput);
};

}  // namespace engine
