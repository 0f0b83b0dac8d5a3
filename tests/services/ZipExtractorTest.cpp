/*
 * Checks the zip extractor from two sides: how it turns entry names into relative paths, and what
 * a whole extraction leaves on disk. The extraction tests build an archive in a temporary folder
 * with writeZip, place an older file in the target folder, extract, and read the results back.
 * Both also expect the staging folder to be gone afterwards, whether extraction succeeded or
 * failed.
 */
#include "engine/assets/ZipExtractor.h"

#include <gtest/gtest.h>

#include <optional>

#include "TempDir.h"
#include "ZipBuilder.h"

using engine::ZipExtractor;
using services_tests::readFile;
using services_tests::writeFile;
using services_tests::writeZip;

namespace {

TEST(ZipExtractorTest, EntryNamesThatLeaveTheFolderAreRefused) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    // Empty and "." parts are dropped, so "./a//b" becomes "a/b" and "./" becomes an empty path,
    // which differs from a refusal (nullopt). A ".." part is refused even where the path would
    // stay inside, as in "a/..", but dots within a longer name are plain characters.
    const Case cases[] = {
        {"a.txt", "a.txt"},
        {"dir/", "dir"},
        {"./a//b", "a/b"},
        {"a/./b/", "a/b"},
        {"./", ""},
        {"...", "..."},
        {"a..b/c", "a..b/c"},
        {"..", std::nullopt},
        {"../escape", std::nullopt},
        {"a/../../escape", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..\\escape", std::nullopt},
        {"a\\b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZipExtractor::safeRelativePath(c.name), c.path) << c.name;
    }
}

TEST(ZipExtractorTest, UnpacksSubFoldersOverExistingFiles) {
    services_tests::TempDir temp;
    const auto zip = temp.path() / "p.zip";
    const auto out = temp.path() / "out";
    writeFile(out / "a.txt", "old");
    ASSERT_TRUE(writeZip(
        zip, {{"a.txt", "new"}, {"sub/deep/b.bin", std::string("\0\1\2", 3)}, {"empty/", ""}}));

    ASSERT_TRUE(ZipExtractor::extract(zip.string(), out.string()));
    EXPECT_EQ(readFile(out / "a.txt"), "new");
    EXPECT_EQ(readFile(out / "sub/deep/b.bin"), std::string("\0\1\2", 3));
    EXPECT_TRUE(std::filesystem::is_directory(out / "empty"));
    EXPECT_FALSE(std::filesystem::exists(out / ZipExtractor::kStagingFolder));
}

// The damage sits in the second entry, so a good entry comes before it; the old first.txt must
// survive all the same.
TEST(ZipExtractorTest, ADamagedEntryChangesNothing) {
    services_tests::TempDir temp;
    const auto zip = temp.path() / "p.zip";
    const auto out = temp.path() / "out";
    writeFile(out / "first.txt", "old");
    ASSERT_TRUE(writeZip(zip, {{"first.txt", "FIRST-CONTENT"}, {"second.txt", "SECOND-CONTENT"}}));
    // Stored entries lie in the archive as they are: damage the second one,
    // so its checksum no longer matches.
    std::string bytes = readFile(zip);
    // The search is case-sensitive, so it finds the content and not the name "second.txt".
    // Overwriting one byte keeps the length, so the archive's offsets stay right and just the data
    // is wrong.
    const std::size_t at = bytes.find("SECOND-CONTENT");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    writeFile(zip, bytes);

    EXPECT_FALSE(ZipExtractor::extract(zip.string(), out.string()));
    EXPECT_EQ(readFile(out / "first.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(out / "second.txt"));
    EXPECT_FALSE(std::filesystem::exists(out / ZipExtractor::kStagingFolder));
}

}  // namespace
