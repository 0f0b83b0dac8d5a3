/*
 * Decides whether a key can stand as an XML element name and, if not, rewrites it. The check
 * decodes the key code point by code point and tests each one against the ranges for names. A key
 * that fails, holds a colon or starts with the mark is escaped byte by byte, so malformed UTF-8
 * needs no path of its own. No state is kept between calls.
 */
#include "data/XmlKeyName.h"

#include <optional>

namespace {

bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The next code point of well-formed UTF-8 at `pos` (advanced past it); none
// for malformed, overlong or surrogate sequences.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    // Needs `pos` < text.size(), which the loop in isValidName ensures. On failure `pos` is left
    // where it was.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // A value under `minimum` had a shorter form: C0 AF decodes to 0x2F, below 0x80, and is
    // refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return value;
}

bool isNameStartChar(char32_t c) {
    if (c < 0x80) return isAsciiLetter(static_cast<unsigned char>(c)) || c == ':' || c == '_';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    if (isNameStartChar(c)) return true;
    if (c < 0x80) return isAsciiDigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool XmlKeyName::isValidName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t pos = 0;
    bool first = true;
    while (pos < name.size()) {
        const std::optional<char32_t> c = nextCodePoint(name, pos);
        if (!c || !(first ? isNameStartChar(*c) : isNameChar(*c))) return false;
        first = false;
    }
    return true;
}

std::string XmlKeyName::encode(std::string_view key) {
    // The key "_-a-20b" is a valid name but also the escaped form of "a b"; escaping it again, to
    // "_-_-2da-2d20b", keeps the two apart.
    if (isValidName(key) && !key.starts_with(kEscapeMark) && key.find(':') == key.npos)
        return std::string(key);
    static constexpr char kHex[] = "0123456789abcdef";
    // An empty key ends up as the mark alone, which is itself a valid name.
    std::string out(kEscapeMark);
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '.') {
            out += ch;
        } else {
            // A '-' in the key is escaped too, so after the mark a '-' always introduces two hex
            // digits.
            out += '-';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
