#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/util/Md5.h"

// The signatures the game-data and racing servers check. A request carries
// characters 8 to 23 of the capital hexadecimal MD5 of the signing prefix
// followed by the exact body bytes; an uploaded record ends with the raw MD5
// of the record followed by the upload key. Neither has a nonce or a time, so
// a captured request can be sent again and is accepted: that is the servers'
// wire format, not something the client can change.
class QFChecksum {
public:
    static constexpr std::size_t kPrefixLength = 8;
    static constexpr std::size_t kUploadKeyLength = 16;
    static constexpr std::size_t kChecksumLength = 16;

    // The checksum of `length` bytes at `body` under the build's signing prefix.
    static std::string calcChecksum(const char* body, std::size_t length);
    static std::string calcChecksum(std::string_view prefix, std::string_view body);
    // The raw digest appended to an uploaded record.
    static engine::Md5::Digest recordDigest(std::span<const std::uint8_t> record,
                                            std::string_view uploadKey);

    // The secrets of the build settings, decoded from their hexadecimal form.
    static const std::string& signingPrefix();
    static const std::string& uploadKey();
    // The bytes written as `hex` (two digits a byte, either case); "" when it
    // is not such a text.
    static std::string fromHex(std::string_view hex);
};
