/*
 * Compares QFCrypto::MD5 with well-known digests, written as lower-case hexadecimal text.
 */
#include "data/QFCrypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string md5Hex(const std::string& text) {
    std::uint8_t digest[QFCrypto::kMD5Length];
    QFCrypto::MD5(text.data(), text.size(), digest);
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // Room for two digits and the terminating zero. The format pads, so the second byte of the
        // digest of "abc" gives "01" and not "1".
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

TEST(QFCryptoTest, PublishedDigests) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
