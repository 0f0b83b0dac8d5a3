/*
 * Makes and checks the two MD5 proofs of the wire format: a text checksum over a request body and
 * a raw 16-byte digest at the end of an uploaded record. Each mixes in its own secret from the
 * struct, which decodeHex can fill from typed digits.
 */
#include "servers/ServiceSecrets.h"

#include <cctype>

#include "engine/util/Md5.h"

namespace servers {

ServiceSecrets ServiceSecrets::development() {
    return {"01234567", "0123456789abcdef"};
}

bool ServiceSecrets::decodeHex(std::string_view hex, std::string* bytes) {
    if (hex.size() % 2 != 0) return false;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair(hex.substr(i, 2));
        // Both digits are checked first because stoi alone would also accept a pair such as "+f"
        // or " f".
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        out += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    *bytes = out;
    return true;
}

std::string ServiceSecrets::checksumOf(std::string_view body) const {
    std::string hex = engine::Md5::hexDigest(signingPrefix + std::string(body));
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex.substr(8, 16);
}

bool ServiceSecrets::splitRecord(std::string_view upload, std::string* record) const {
    // An upload of exactly 16 bytes passes here and gives an empty record if its digest matches.
    if (upload.size() < 16) return false;
    const std::string_view rest = upload.substr(0, upload.size() - 16);
    const engine::Md5::Digest digest = engine::Md5::digest(std::string(rest) + uploadKey);
    if (upload.substr(rest.size()) !=
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()))
        return false;
    *record = std::string(rest);
    return true;
}

}  // namespace servers
