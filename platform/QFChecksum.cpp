/*
 * Builds the two MD5 signatures and decodes the hexadecimal build settings that hold their keys.
 * The shorter calcChecksum supplies the signing prefix itself, while recordDigest takes its key
 * from the caller. Both settings are decoded on first use and kept for the rest of the run.
 */
#include "platform/QFChecksum.h"

#include <cctype>
#include <vector>

#include "platform/PlatformSettings.h"

namespace {

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit: 'B' is lowered to 'b' and
// gives 1 + 10 = 11.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

std::string QFChecksum::calcChecksum(const char* body, std::size_t length) {
    return calcChecksum(signingPrefix(), std::string_view(body, length));
}

std::string QFChecksum::calcChecksum(std::string_view prefix, std::string_view body) {
    std::string signedBytes;
    signedBytes.reserve(prefix.size() + body.size());
    signedBytes.append(prefix).append(body);
    std::string hex = engine::Md5::hexDigest(signedBytes);
    // The capitals are part of the checksum text, so this must stay even though the digest value
    // is the same in either case.
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex.substr(8, kChecksumLength);
}

engine::Md5::Digest QFChecksum::recordDigest(std::span<const std::uint8_t> record,
                                             std::string_view uploadKey) {
    std::vector<std::uint8_t> keyed(record.begin(), record.end());
    keyed.insert(keyed.end(), uploadKey.begin(), uploadKey.end());
    return engine::Md5::digest(keyed);
}

const std::string& QFChecksum::signingPrefix() {
    static const std::string prefix = fromHex(PlatformSettings::kSigningPrefixHex);
    return prefix;
}

const std::string& QFChecksum::uploadKey() {
    static const std::string key = fromHex(PlatformSettings::kUploadKeyHex);
    return key;
}

std::string QFChecksum::fromHex(std::string_view hex) {
    // With an odd count the loop would read hex[i + 1] past the end of the view.
    if (hex.size() % 2 != 0) return {};
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return {};
        // For "4f" the digits are 4 and 15, which give the byte 4 * 16 + 15 = 79.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}
