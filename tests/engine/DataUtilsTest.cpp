/*
 * Checks Base64 decoding, decompression and MD5 against fixed vectors. The decoder and the
 * decompressor return an optional, and the tests treat an empty one as the sign of bad input, so a
 * failure cannot be mistaken for empty output. Large compressed inputs are made at run time with
 * zlib itself, which lets the output limit be tested at its exact boundary.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Base64.h"
#include "engine/util/Inflate.h"
#include "engine/util/Md5.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters one by one, so zero bytes inside the text are kept.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const std::string kFox = "The quick brown fox jumps over the lazy dog";

// kFox compressed by two independent encoders: zlib-wrapped and gzip.
const Bytes kFoxZlib = {0x78, 0xda, 0x0b, 0xc9, 0x48, 0x55, 0x28, 0x2c, 0xcd, 0x4c,
                        0xce, 0x56, 0x48, 0x2a, 0xca, 0x2f, 0xcf, 0x53, 0x48, 0xcb,
                        0xaf, 0x50, 0xc8, 0x2a, 0xcd, 0x2d, 0x28, 0x56, 0xc8, 0x2f,
                        0x4b, 0x2d, 0x52, 0x28, 0x01, 0x4a, 0xe7, 0x24, 0x56, 0x55,
                        0x2a, 0xa4, 0xe4, 0xa7, 0x03, 0x00, 0x5b, 0xdc, 0x0f, 0xda};
const Bytes kFoxGzip = {
    0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x0b, 0xc9, 0x48, 0x55, 0x28, 0x2c,
    0xcd, 0x4c, 0xce, 0x56, 0x48, 0x2a, 0xca, 0x2f, 0xcf, 0x53, 0x48, 0xcb, 0xaf, 0x50, 0xc8, 0x2a,
    0xcd, 0x2d, 0x28, 0x56, 0xc8, 0x2f, 0x4b, 0x2d, 0x52, 0x28, 0x01, 0x4a, 0xe7, 0x24, 0x56, 0x55,
    0x2a, 0xa4, 0xe4, 0xa7, 0x03, 0x00, 0x39, 0xa3, 0x4f, 0x41, 0x2b, 0x00, 0x00, 0x00};

// `size` zero bytes, zlib-compressed: a tiny input with a huge output.
Bytes compressedZeros(std::size_t size) {
    const Bytes zeros(size, 0);
    // `length` goes in as the room available, here the worst case for this input size, and comes
    // back from compress2 as the number of bytes written.
    uLongf length = compressBound(static_cast<uLong>(zeros.size()));
    Bytes out(length);
    EXPECT_EQ(compress2(out.data(), &length, zeros.data(), static_cast<uLong>(zeros.size()), 9),
              Z_OK);
    // Cuts off the unused tail, which would otherwise follow the end of the stream as extra bytes.
    out.resize(length);
    return out;
}

TEST(Base64Test, DecodesKnownVectors) {
    // Padding may be missing altogether and whitespace may stand anywhere, even between two
    // padding signs. The empty text is valid and decodes to no bytes, which differs from a
    // failure.
    const struct {
        std::string text;
        Bytes expected;
    } cases[] = {
        {"", {}},
        {"Zg==", bytesOf("f")},
        {"Zm8=", bytesOf("fo")},
        {"Zm9v", bytesOf("foo")},
        {"Zm9vYmFy", bytesOf("foobar")},
        {"Zm9vYg", bytesOf("foob")},  // padding left out
        {"AP8QaGVsbG8=", {0x00, 0xff, 0x10, 'h', 'e', 'l', 'l', 'o'}},
        {" Zm9v\r\nYmFy\tYQ =\n=", bytesOf("foobara")},
        {"+/+/", {0xfb, 0xff, 0xbf}},
    };
    for (const auto& c : cases) {
        const auto decoded = engine::Base64::decode(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        EXPECT_EQ(*decoded, c.expected) << c.text;
    }
}

TEST(Base64Test, RejectsMalformedInput) {
    // Covers characters outside the standard alphabet, including the URL variant's '-' and '_',
    // and wrong padding: too little, too much, or followed by more data. "Z" and "Zm9vY" leave a
    // single character over, whose 6 bits cannot fill a byte.
    for (const char* text :
         {"Zm9v!", "Zm9v-_", "Z", "Zm9vY", "Zg=", "Zg===", "Zm9v=", "Zg==Zg==", "Zg=a", "===="}) {
        EXPECT_FALSE(engine::Base64::decode(text).has_value()) << text;
    }
}

TEST(InflateTest, DecompressesZlibAndGzip) {
    for (const Bytes* input : {&kFoxZlib, &kFoxGzip}) {
        const auto out = engine::Inflate::decompress(*input);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, bytesOf(kFox));
    }
}

TEST(InflateTest, TruncatedOrDamagedInputFails) {
    for (const Bytes* input : {&kFoxZlib, &kFoxGzip}) {
        // Tries each proper prefix, from the empty input to one byte short of the whole, so a
        // stream that lacks only part of its trailer must fail too.
        for (std::size_t length = 0; length < input->size(); ++length) {
            const Bytes prefix(input->begin(),
                               input->begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(engine::Inflate::decompress(prefix).has_value())
                << "prefix of " << length << " bytes";
        }
        Bytes damaged = *input;
        damaged[damaged.size() / 2] ^= 0x55;  // caught by the stream's checksum at the latest
        EXPECT_FALSE(engine::Inflate::decompress(damaged).has_value());
    }
    // Plain text has neither a zlib nor a gzip header, and must be refused rather than passed
    // through.
    EXPECT_FALSE(engine::Inflate::decompress(bytesOf(kFox)).has_value());
}

TEST(InflateTest, RefusesOutputBeyondTheLimit) {
    const Bytes oneMiB = compressedZeros(1u << 20);
    // The limit is inclusive: 1048576 bytes of output fail with a limit of 1048575 and succeed
    // with 1048576.
    EXPECT_FALSE(engine::Inflate::decompress(oneMiB, (1u << 20) - 1).has_value());
    const auto exact = engine::Inflate::decompress(oneMiB, 1u << 20);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->size(), 1u << 20);

    // The default limit applies without being asked for.
    const Bytes bomb = compressedZeros(engine::Inflate::kDefaultMaxOutput + 1);
    // Confirms that the input itself is under 100 KiB, so only the size of the output can be the
    // reason for the refusal.
    EXPECT_LT(bomb.size(), 100u << 10);
    EXPECT_FALSE(engine::Inflate::decompress(bomb).has_value());
}

TEST(Md5Test, HexDigestOfKnownVectors) {
    // The last text is built with an explicit length, since a plain literal would end at its zero
    // byte and hash as "a".
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {kFox, "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        // The text and the byte overload must agree on the same content.
        EXPECT_EQ(engine::Md5::hexDigest(c.text), c.hex);
        EXPECT_EQ(engine::Md5::hexDigest(bytesOf(c.text)), c.hex);
    }
    const engine::Md5::Digest raw = engine::Md5::digest("abc");
    // The raw digest holds the bytes in the order of the hex text: "900150983cd2..." starts with
    // 0x90 and ends with 0x72.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

}  // namespace
