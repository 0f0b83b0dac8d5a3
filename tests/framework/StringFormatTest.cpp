/*
 * Checks number grouping, unit shortening, case changes, value-to-text conversion and list
 * splitting against literal results. The formatting calls return something the tests dereference
 * to reach the text, while the case changes edit the string in place and the list split returns
 * its pieces directly. The tests share no state, so they can run in any order.
 */
#include "framework/StringFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringFormatTest, CoinGrouping) {
    const struct {
        int value;
        // Digits per group, counted from the right: 12345 in twos is "1,23,45". Zero or a negative
        // size turns grouping off, and a minus sign never counts as a digit.
        int group;
        const char* text;
    } cases[] = {
        {0, 3, "0"},
        {-5, 3, "-5"},
        {123, 3, "123"},
        {999, 3, "999"},
        {1000, 3, "1,000"},
        {1234, 3, "1,234"},
        {-1234, 3, "-1,234"},
        {123456, 3, "123,456"},
        {1234567, 3, "1,234,567"},
        {INT_MAX, 3, "2,147,483,647"},
        {INT_MIN, 3, "-2,147,483,648"},
        {12345, 2, "1,23,45"},
        {12345, 1, "1,2,3,4,5"},
        {12345, 0, "12345"},
        {-12345, -2, "-12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*StringFormat::getCoinsFormatToString(c.value, c.group), c.text)
            << c.value << " in groups of " << c.group;
}

TEST(StringFormatTest, CoinUnits) {
    // The division drops the remainder, so 1999 with unit 1000 is "1K". A value below the unit
    // keeps its plain digits without the suffix, and so does any value when the unit is 0, which
    // must not be divided by.
    const struct {
        unsigned int value;
        unsigned int unit;
        const char* suffix;
        const char* text;
    } cases[] = {
        {999, 1000, "K", "999"},       {1000, 1000, "K", "1K"},         {1500, 1000, "K", "1K"},
        {1999, 1000, "K", "1K"},       {25000, 1000, "K", "25K"},       {0, 1000, "K", "0"},
        {2500000, 1000000, "M", "2M"}, {UINT_MAX, 1, "", "4294967295"}, {7, 0, "K", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*StringFormat::getCoinsFormatToString(c.value, c.unit, c.suffix), c.text)
            << c.value << " / " << c.unit;
}

TEST(StringFormatTest, CaseChangesTouchOnlyAsciiLetters) {
    // The two escaped bytes are one non-ASCII letter in UTF-8. Changing either of them alone would
    // corrupt the character, so both must come through unchanged.
    std::string text = "Mixed Case 42 \xC3\x84_z";
    StringFormat::string_ToLower(text);
    EXPECT_EQ(text, "mixed case 42 \xC3\x84_z");
    StringFormat::string_ToUpper(text);
    EXPECT_EQ(text, "MIXED CASE 42 \xC3\x84_Z");
}

TEST(StringFormatTest, ValuesAsText) {
    EXPECT_EQ(*StringFormat::getValueFormatToString(-42), "-42");
    EXPECT_EQ(*StringFormat::getValueFormatToString(1.5f), "1.500000");
    EXPECT_EQ(*StringFormat::getValueFormatToString(true), "1");
    EXPECT_EQ(*StringFormat::getValueFormatToString(false), "0");
    EXPECT_EQ(*StringFormat::getValueFormatToString("text"), "text");
    // The cast gives the null a text type; null text has to read as empty.
    EXPECT_EQ(*StringFormat::getValueFormatToString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(*StringFormat::getReverseString("abc"), "cba");
    EXPECT_EQ(*StringFormat::getReverseString(""), "");
}

TEST(StringFormatTest, SplitListKeepsEmptyPieces) {
    const struct {
        const char* text;
        const char* separator;
        Pieces pieces;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"1;2", ",", {"1;2"}},
        // The search goes on one byte after a separator's start, so the rest
        // of a longer separator starts the next piece.
        {"a<>b", "<>", {"a", ">b"}},
        {"ab", "<>", {"ab"}},
        {"a,b", "", {"a,b"}},
        {"a,b", nullptr, {"a,b"}},
    };
    // An empty or null separator makes no cut, so "a,b" comes back whole.
    for (const auto& c : cases)
        EXPECT_EQ(StringFormat::getSplistStringList(c.text, c.separator), c.pieces)
            << '"' << c.text << '"';
}

}  // namespace
