#pragma once

#include <cstddef>
#include <cstdint>

// Digest helper for cache file names and request checksums.
class QFCrypto {
public:
    static constexpr std::size_t kMD5Length = 16;

    // Writes the MD5 digest of `length` bytes at `data` into `digest`.
    static void MD5(const void* data, std::size_t length, std::uint8_t* digest);
};
