/*
 * Checks looking up texts by key in two separate tables, St through getString and Rc through
 * getRC, in the language held by the game record. A lookup compares the record's language with the
 * table's own and reloads when they differ, so a switch shows only after the next lookup. The
 * tests drive this by changing the record, dropping the singleton or moving the resource root.
 */
#include "framework/StringTable.h"

#include <map>

#include "FrameworkFixture.h"

namespace {

class StringTableTest : public framework_test::FrameworkTest {
protected:
    // Fetched anew on each use, because a pointer kept across destroyInstance would dangle.
    StringTable* table() { return StringTable::getInstance(); }
    // Changes the language in the game record only; the string table hears of it at its next
    // lookup.
    static void setRecordLanguage(int language) {
        QFGameDatas::getInstance()->setCurLanguage(language);
    }
};

TEST_F(StringTableTest, LooksUpBothTablesOfTheRecordLanguage) {
    const struct {
        int language;
        const char* role;
        const char* font;
        const char* first;
    } cases[] = {
        {0, "A patient", "fonts/black28.fnt", "one"},
        {1, "\xE7\x97\x85\xE4\xBA\xBA", "fonts/black28_cn.fnt", "\xE4\xB8\x80"},
        {2, "A patient", "fonts/black28.fnt", "one"},  // anything but Chinese is English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        setRecordLanguage(c.language);
        // Without this, getCurLanguage below would still report the previous row's language, as no
        // lookup has run since the record changed.
        StringTable::destroyInstance();
        EXPECT_EQ(table()->getCurLanguage(), c.language);
        EXPECT_EQ(table()->getRC("role_hall_rw_one"), c.role);
        EXPECT_EQ(table()->getRC("font_black28_1"), c.font);
        EXPECT_EQ(table()->getString("first"), c.first);
        EXPECT_EQ(table()->getString("role_hall_rw_one"), "") << "St and Rc are separate";
        EXPECT_EQ(table()->getRC("missing"), "");
    }
}

TEST_F(StringTableTest, NonTextValuesReadAsText) {
    EXPECT_EQ(table()->getString("count"), "12");
    EXPECT_EQ(table()->getRC("flag"), "true");
}

TEST_F(StringTableTest, LanguageSwitchTakesEffectOnTheNextLookup) {
    EXPECT_EQ(table()->getRC("role_hall_rw_one"), "A patient");
    setRecordLanguage(1);
    EXPECT_EQ(table()->getCurLanguage(), 0) << "nothing reloads before a lookup";
    EXPECT_EQ(table()->getRC("role_hall_rw_one"), "\xE7\x97\x85\xE4\xBA\xBA");
    EXPECT_EQ(table()->getCurLanguage(), 1);
    EXPECT_EQ(table()->getString("third"), "") << "the St table followed as well";

    // Overwriting the table's language only makes the next lookup compare.
    table()->setCurLanguage(0);
    // The table now says 0 and the record 1, so the lookup reloads and answers in Chinese: the
    // record wins over the overwritten value.
    EXPECT_EQ(table()->getString("first"), "\xE4\xB8\x80");
    setRecordLanguage(0);
    EXPECT_EQ(table()->getString("first"), "one");
}

TEST_F(StringTableTest, MissingFilesGiveEmptyTables) {
    // The root has to move before the first table() call, so that the table loads from a folder
    // without its files.
    engine::FileUtils::getInstance().setResourceRoot(framework_test::fixture("fonts"));
    EXPECT_EQ(table()->getRC("font_black28_1"), "");
    EXPECT_EQ(table()->getString("first"), "");
    EXPECT_EQ(table()->getRandomString(), "");
}

TEST_F(StringTableTest, RandomStringFavoursTheFirstEntryWhenTheDrawHitsTheCount) {
    // Four entries: the draw 0..4 maps 4 back to 0, so the first entry in file
    // order comes up twice as often as each of the others.
    srand48(21);
    std::map<std::string, int> seen;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i)
        ++seen[table()->getRandomString()];
    // Checked before the indexing below, since operator[] on a map would add a missing key with a
    // count of zero.
    ASSERT_EQ(seen.size(), 4u);
    // Two of the five equally likely draws give "one": about 2000 of 5000, against about 1000 for
    // each other entry. The fixed seed keeps the counts the same from run to run.
    EXPECT_NEAR(seen["one"], kDraws * 2 / 5, 150);
    for (const char* other : {"two", "three", "12"})
        EXPECT_NEAR(seen[other], kDraws / 5, 150);

    srand48(99);
    const std::string first = table()->getRandomString();
    srand48(99);
    EXPECT_EQ(table()->getRandomString(), first) << "a seeded run repeats its draws";
}

}  // namespace
