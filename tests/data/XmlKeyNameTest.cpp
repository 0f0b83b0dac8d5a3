/*
 * Checks how storage keys become XML element names. Valid names pass through unchanged, while
 * other keys gain the prefix "_-" and have their unsuitable bytes written as a hyphen and two hex
 * digits. Distinct keys must stay distinct, or two stored values would share one element.
 */
#include "data/XmlKeyName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(XmlKeyNameTest, ValidNamesPassUnchanged) {
    for (const std::string name : {"money", "Panel_Lock_dj_zhen", "a.b-c9", "_x",
                                   "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87" /* ключ */}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(XmlKeyName::isValidName(name));
        EXPECT_EQ(XmlKeyName::encode(name), name);
    }
}

// In "Fish Game" the space is byte 0x20 and becomes "-20". A literal hyphen is written "-2d", so
// it cannot be taken for the start of an escape.
TEST(XmlKeyNameTest, OtherKeysAreEscapedIntoValidNames) {
    const struct {
        std::string key;
        std::string name;
    } cases[] = {
        {"Fish Game", "_-Fish-20Game"},
        {"1st", "_-1st"},
        {"", "_-"},
        {"a<b&c", "_-a-3cb-26c"},
        {"-dash", "_--2ddash"},
        {"_-mark", "_-_-2dmark"},  // valid, but would look escaped
        {"ns:key", "_-ns-3akey"},  // valid, but not to namespace-aware readers
        {":", "_--3a"},
        {"caf\xC3\xA9 bar", "_-caf-c3-a9-20bar"},
        {"bad\xFFutf8", "_-bad-ffutf8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(XmlKeyName::encode(c.key), c.name);
        EXPECT_TRUE(XmlKeyName::isValidName(c.name));
    }
}

// The empty key encodes to "_-", so the key "_-" must itself be escaped although it is a valid
// name.
TEST(XmlKeyNameTest, DistinctKeysNeverShareAName) {
    const std::string keys[] = {"Fish Game", "_-Fish-20Game", "Fish-20Game", "Fish_Game", "_-",
                                "",          "_--",           "-",           "a:b",       "a-3ab"};
    std::set<std::string> names;
    for (const std::string& key : keys)
        names.insert(XmlKeyName::encode(key));
    EXPECT_EQ(names.size(), std::size(keys));
}

// The byte strings are an overlong form of "/", a surrogate code point and a three-byte sequence
// cut short.
TEST(XmlKeyNameTest, RejectsMalformedUtf8AndBadStarts) {
    for (const std::string name :
         {"9lives", ".dot", "a b", "\xC0\xAF", "\xED\xA0\x80", "a\xE2\x82"})
        EXPECT_FALSE(XmlKeyName::isValidName(name)) << name;
}

}  // namespace
