/*
 * Changes ASCII case in place and turns numbers and texts into new strings, each handed out
 * through a shared pointer by one small helper. The cutter alone returns a plain list of pieces.
 * No state is kept between calls.
 */
#include "framework/StringFormat.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace {

std::shared_ptr<std::string> shared(std::string text) {
    return std::make_shared<std::string>(std::move(text));
}

}  // namespace

void StringFormat::string_ToLower(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void StringFormat::string_ToUpper(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::shared_ptr<std::string> StringFormat::getValueFormatToString(int value) {
    return shared(std::to_string(value));
}

std::shared_ptr<std::string> StringFormat::getValueFormatToString(float value) {
    return shared(engine::formatString("%f", static_cast<double>(value)));
}

std::shared_ptr<std::string> StringFormat::getValueFormatToString(bool value) {
    return shared(value ? "1" : "0");
}

// Without this overload a string literal would convert to bool and come out as "1".
std::shared_ptr<std::string> StringFormat::getValueFormatToString(const char* text) {
    return shared(text ? text : "");
}

std::shared_ptr<std::string> StringFormat::getReverseString(std::string text) {
    std::reverse(text.begin(), text.end());
    return shared(std::move(text));
}

std::shared_ptr<std::string> StringFormat::getCoinsFormatToString(int value, int groupSize) {
    // Through 64 bits so that the magnitude of INT_MIN fits.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string grouped;
    // With a group as long as the number, the only multiple falls on the last digit, where no
    // comma is added. There is at least one digit, so the remainder below never divides by zero.
    const std::size_t group = groupSize < 1 ? digits.size() : static_cast<std::size_t>(groupSize);
    for (std::size_t fromRight = 1; fromRight <= digits.size(); ++fromRight) {
        grouped.push_back(digits[digits.size() - fromRight]);
        // The text is built back to front: 1234 in groups of 3 becomes "432,1" before the
        // reversal. The second test keeps 123 from turning into ",123".
        if (fromRight % group == 0 && fromRight < digits.size()) grouped.push_back(',');
    }
    // Added last so that the reversal brings it to the front.
    if (value < 0) grouped.push_back('-');
    std::reverse(grouped.begin(), grouped.end());
    return shared(std::move(grouped));
}

std::shared_ptr<std::string> StringFormat::getCoinsFormatToString(unsigned int value,
                                                                  unsigned int unit,
                                                                  std::string suffix) {
    // Testing for 0 first also guards the division below, which drops the remainder: 1999 with
    // unit 1000 and "K" gives "1K".
    if (unit == 0 || value < unit) return shared(std::to_string(value));
    return shared(std::to_string(value / unit) + suffix);
}

std::vector<std::string> StringFormat::getSplistStringList(std::string text,
                                                           const char* separator) {
    if (!separator || !*separator) return {std::move(text)};
    const std::string sep(separator);
    // The added separator closes the last piece, so the loop needs no special case for it; an
    // empty text gives one empty piece.
    text += sep;
    std::vector<std::string> pieces;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t found = text.find(sep, pos);
        if (found == std::string::npos) break;
        pieces.push_back(text.substr(pos, found - pos));
        // One byte on, whatever the separator's length: "a||b" on "||" gives "a" and "|b".
        pos = found + 1;
    }
    return pieces;
}
