#include "engine/util/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Md5::Digest Md5::digest(std::span<const std::uint8_t> data) {
    Digest out{};
    unsigned int length = 0;
    // Fails only when the crypto library has no MD5 at all (a FIPS-only
    // build), which no later call could recover from.
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != out.size())
        throw std::runtime_error("MD5 is not available from the crypto library");
    return out;
}

Md5::Digest Md5::digest(std::string_view text) {
    return digest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5::hexDigest(std::span<const std::uint8_t> data) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t byte : digest(data)) {
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0f]);
    }
    return out;
}

std::string Md5::hexDigest(std::string_view text) {
    return hexDigest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
