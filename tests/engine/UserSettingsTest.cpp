/*
 * Checks that the key-value settings store survives being written and read back, falls back to
 * defaults, and copes with damaged files. The store is one instance for the whole process and
 * keeps its file in the current writable directory, so a new directory gives each test an empty
 * store. A flush writes the values out, and a reload discards what is in memory, so the reads
 * after it show what the file really holds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own writable directory; the settings follow it there.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/doctor-settings-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable array and not a
        // string literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _tmp = pattern;
        useWritable("first");
    }
    void TearDown() override {
        // The log sink and the writable path are process-wide and would leak into later tests. One
        // test's sink also refers to a local vector that is gone by now.
        engine::Log::setSink(nullptr);
        engine::FileUtils::getInstance().setWritablePath("");
        fs::remove_all(_tmp);
    }

    void useWritable(const std::string& name) {
        engine::FileUtils::getInstance().setWritablePath(_tmp + "/" + name);
    }
    std::string settingsFile() const {
        // The name is appended without a separator, so the path returned has to end in one
        // although useWritable passes none.
        return engine::FileUtils::getInstance().getWritablePath() + engine::UserSettings::kFileName;
    }

    engine::UserSettings& settings = engine::UserSettings::getInstance();
    std::string _tmp;
};

TEST_F(UserSettingsTest, ValuesSurviveAFreshLoad) {
    // Holds the characters XML reserves, and a tab, which an XML reader turns into a space when it
    // stands raw in an attribute.
    const std::string awkward = "1.0.3 <beta> & \"quoted\" 'single'\ttab";
    settings.setIntegerForKey("mgame_high_score_2", 4711);
    settings.setIntegerForKey("mgame_high_score_5", -3);
    settings.setStringForKey("current-version-codezd", awkward);
    ASSERT_TRUE(settings.flush());
    EXPECT_TRUE(fs::exists(settingsFile()));

    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_2"), 4711);
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_5"), -3);
    EXPECT_EQ(settings.getStringForKey("current-version-codezd"), awkward);
}

// A reader turns raw carriage returns into line feeds, so the file must not
// hold them raw: keys and values with every kind of line ending read back.
TEST_F(UserSettingsTest, LineEndingsInKeysAndValuesSurviveAFreshLoad) {
    // If line endings were folded into one kind, the first three keys would become the same key
    // and overwrite each other.
    const std::vector<std::string> texts = {"a\rb", "a\r\nb", "a\nb", "\r", "end\r"};
    for (const std::string& text : texts)
        settings.setStringForKey("key " + text, "value " + text);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    for (const std::string& text : texts)
        EXPECT_EQ(settings.getStringForKey("key " + text), "value " + text) << text.size();
}

TEST_F(UserSettingsTest, AbsentOrMistypedKeysGiveTheDefault) {
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_0"), 0);
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_0", 7), 7);
    EXPECT_EQ(settings.getStringForKey("current-version-codezd"), "");
    EXPECT_EQ(settings.getStringForKey("current-version-codezd", "1.0"), "1.0");
    // No number, a number followed by letters, nothing at all, and a value beyond 32 bits: each
    // gives the default, not a partial 12 or a clipped number.
    for (const char* text : {"abc", "12abc", "", "99999999999"}) {
        settings.setStringForKey("odd", text);
        EXPECT_EQ(settings.getIntegerForKey("odd", -1), -1) << text;
    }
}

TEST_F(UserSettingsTest, DamagedFileGivesAnEmptyStoreAndALogLine) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // An element that is never closed, bytes that are not XML, and sound XML under the wrong root.
    // The second needs its length given, since it begins with a zero byte that would otherwise end
    // the string.
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?><engineSettings><entry key=\"a\" value=\"1\"/>",
        std::string("\x00\xff\x13garbage", 10),
        "<otherRoot><entry key=\"a\" value=\"1\"/></otherRoot>",
    };
    for (const std::string& content : damaged) {
        lines.clear();
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the reload.
        std::ofstream(settingsFile(), std::ios::binary) << content;
        settings.reload();
        // Two of the samples contain a = 1, so a zero shows that nothing is salvaged from a
        // damaged file.
        EXPECT_EQ(settings.getIntegerForKey("a"), 0);
        // Stops the test here on a mismatch, because the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    }
    // The next flush replaces the damaged file with a good one.
    settings.setIntegerForKey("a", 2);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("a"), 2);
}

TEST_F(UserSettingsTest, FollowsTheWritableDirectory) {
    settings.setIntegerForKey("mgame_high_score_1", 10);
    ASSERT_TRUE(settings.flush());

    useWritable("second");
    // No reload is called: the change of directory alone makes the store use the other file, which
    // has no such key yet.
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_1"), 0);
    settings.setIntegerForKey("mgame_high_score_1", 20);
    ASSERT_TRUE(settings.flush());

    useWritable("first");
    // Reading 10 again shows that the 20 went into the second directory's file and left this one
    // alone.
    EXPECT_EQ(settings.getIntegerForKey("mgame_high_score_1"), 10);
}

}  // namespace
