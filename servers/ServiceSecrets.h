#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace servers {

// The two secrets the game's servers share with it, and the checks made with
// them. Written here from the wire format, not borrowed from the client, so
// that the tests compare two independent readings of it.
struct ServiceSecrets {
    std::string signingPrefix;  // 8 bytes
    std::string uploadKey;      // 16 bytes

    // The repository's development values.
    static ServiceSecrets development();
    // The bytes written as hexadecimal digits; false on anything else.
    static bool decodeHex(std::string_view hex, std::string* bytes);

    // Characters 8..23 of the capital hex MD5 of prefix + raw body.
    std::string checksumOf(std::string_view body) const;
    // Whether the last 16 bytes of `upload` are the MD5 of the rest + upload key;
    // the record itself goes to `record`.
    bool splitRecord(std::string_view upload, std::string* record) const;
};

}  // namespace servers
