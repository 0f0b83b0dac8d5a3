/*
 * Decodes Base64 text in a single pass, looking each character up in a table built at compile
 * time. Digits gather six bits at a time until four of them yield three bytes; what is left at the
 * end is checked against the padding and then flushed. A character that is no digit, white space
 * or padding discards the whole result.
 */
#include "engine/util/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kWhitespace = -2;
constexpr std::int8_t kPadding = -3;

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the code of 'A', so entries left at the default would pass as digits.
    table.fill(kInvalid);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    for (char c : std::string_view(" \t\r\n\f\v"))
        table[static_cast<unsigned char>(c)] = kWhitespace;
    table['='] = kPadding;
    return table;
}

constexpr std::array<std::int8_t, 256> kTable = makeTable();

}  // namespace

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    std::size_t digits = 0;   // significant characters so far
    std::size_t padding = 0;  // '=' seen so far
    for (char c : text) {
        const std::int8_t code = kTable[static_cast<unsigned char>(c)];
        if (code == kWhitespace) continue;
        if (code == kInvalid) return std::nullopt;
        if (code == kPadding) {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the padding
        // The marker codes are handled above, so the code is 0 to 63 here. "QUJD" gives 16, 20, 9
        // and 3, which pack to 0x414243, the bytes of "ABC".
        bits = (bits << 6) | static_cast<std::uint32_t>(code);
        if (++digits % 4 == 0) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
        }
    }
    const std::size_t tail = digits % 4;
    // One leftover character carries no whole byte; padding, when present,
    // must fill the last group exactly.
    if (tail == 1) return std::nullopt;
    // Turns down "QUJD=" (tail 0) and "QQ=" (2 + 1), while "QQ==" (2 + 2) passes.
    if (padding > 0 && (tail == 0 || tail + padding != 4)) return std::nullopt;
    if (tail == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (tail == 3) {
        // Three digits hold 18 bits: two bytes and two spare low bits, which are dropped. "QUI"
        // packs to 66824, giving 65 and 66, "AB".
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

}  // namespace engine
