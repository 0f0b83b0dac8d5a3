#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The MD5 digest, for cache file names and request checksums (not security).
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest digest(std::span<const std::uint8_t> data);
    static Digest digest(std::string_view text);
    // The digest as 32 lowercase hexadecimal characters.
    static std::string hexDigest(std::span<const std::uint8_t> data);
    static std::string hexDigest(std::string_view text);
};

}  // namespace engine
