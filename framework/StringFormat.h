#pragma once

#include <memory>
#include <string>
#include <vector>

// Stateless text helpers: ASCII case changes, numbers to text, coin amounts
// for the counters and cutting a text at a separator.
class StringFormat {
public:
    // Only the ASCII letters change; every other byte stays as it is.
    static void string_ToLower(std::string& text);
    static void string_ToUpper(std::string& text);

    // "%d", "%f" (six decimals), "1"/"0", and a copy of the text ("" for null).
    static std::shared_ptr<std::string> getValueFormatToString(int value);
    static std::shared_ptr<std::string> getValueFormatToString(float value);
    static std::shared_ptr<std::string> getValueFormatToString(bool value);
    static std::shared_ptr<std::string> getValueFormatToString(const char* text);
    // The bytes in reverse order.
    static std::shared_ptr<std::string> getReverseString(std::string text);

    // Digits grouped from the right, "," between groups, "-" in front of a
    // negative value: 1234 with groups of 3 gives "1,234". A group size below
    // 1 gives the plain digits.
    static std::shared_ptr<std::string> getCoinsFormatToString(int value, int groupSize);
    // The value in decimal while it is below `unit`, otherwise the whole units
    // followed by `suffix` (1500, 1000, "K" gives "1K"). A unit of 0 gives the
    // plain value.
    static std::shared_ptr<std::string> getCoinsFormatToString(unsigned int value,
                                                               unsigned int unit,
                                                               std::string suffix);

    // The pieces between separators, empty ones included ("a,,b" gives "a",
    // "", "b"; "a,b," gives "a", "b", ""). After each separator found the
    // search goes on one byte after its start. A null or empty separator
    // gives the whole text as one piece.
    static std::vector<std::string> getSplistStringList(std::string text, const char* separator);
};
