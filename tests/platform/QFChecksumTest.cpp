/*
 * Checks the checksum helpers against fixed inputs and results, so that a change in what is
 * hashed, in which order, or in the letter case of the output shows as a failed comparison. The
 * tests share no state. The last one ties the client's built-in prefix and key to the server's
 * development values, because both sides must agree on them.
 */
#include "platform/QFChecksum.h"

#include <gtest/gtest.h>

#include <string>

#include "servers/ServiceSecrets.h"

namespace {

TEST(QFChecksumTest, WorkedExamplesOfTheWireFormat) {
    EXPECT_EQ(QFChecksum::calcChecksum("01234567",
                                       R"({"player_name":"ann","player_pw":"pw","email":"a@b.c"})"),
              "55D0411C67B85D71");
    EXPECT_EQ(QFChecksum::calcChecksum("01234567",
                                       R"({"app_id":7,"player_id":0,"platform":1,)"
                                       R"("player_image":2,"player_name":"ann","device_id":""})"),
              "348CFAB28A6F1D33");
    const std::string record = "abc";
    const engine::Md5::Digest digest = QFChecksum::recordDigest(
        {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()}, "0123456789abcdef");
    std::string hex;
    // A byte becomes two lowercase digits, high half first, so 0x0b gives "0b" and keeps its
    // leading zero.
    for (const std::uint8_t byte : digest) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    EXPECT_EQ(hex, "77c79a0bd87e55ddc165250753946bec");
}

TEST(QFChecksumTest, SameBytesSameChecksumAndOneChangedByteChangesIt) {
    const std::string body = R"({"lb_id":1,"player_id":3,"score":120})";
    std::string changed = body;
    // Replaces one byte in place, so both bodies have the same length and the checksum has to
    // differ because of the content.
    changed[20] = '4';
    const std::string checksum = QFChecksum::calcChecksum(body.data(), body.size());
    EXPECT_EQ(checksum, QFChecksum::calcChecksum(body.data(), body.size()));
    EXPECT_NE(checksum, QFChecksum::calcChecksum(changed.data(), changed.size()));
    ASSERT_EQ(checksum.size(), QFChecksum::kChecksumLength);
    for (const char c : checksum)
        EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << c;
}

TEST(QFChecksumTest, TheBuildSecretsDecodeToTheServersDevelopmentValues) {
    const servers::ServiceSecrets server = servers::ServiceSecrets::development();
    EXPECT_EQ(QFChecksum::signingPrefix(), server.signingPrefix);
    EXPECT_EQ(QFChecksum::uploadKey(), server.uploadKey);
    EXPECT_EQ(QFChecksum::signingPrefix().size(), QFChecksum::kPrefixLength);
    EXPECT_EQ(QFChecksum::uploadKey().size(), QFChecksum::kUploadKeyLength);
    // Digits may be in either case: 4a is J and 6B is k. An odd digit count or a non-hex character
    // gives an empty string, not a partial result.
    EXPECT_EQ(QFChecksum::fromHex("4a6B"), "Jk");
    EXPECT_EQ(QFChecksum::fromHex("4"), "");
    EXPECT_EQ(QFChecksum::fromHex("zz"), "");
}

}  // namespace
