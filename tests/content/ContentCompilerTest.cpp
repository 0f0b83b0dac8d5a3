/*
 * Runs the content compiler on the real sources and checks what it leaves on disk, then reads the
 * compiled pack through the game's loaders. The compiler tests work in a temporary folder made for
 * each test, and compare outputs as maps from relative path to bytes. The loader test reads the
 * already built pack through process-wide singletons, which it destroys at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "content/compiler/ContentCompiler.h"
#include "data/PublicData.h"
#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "tests/content/ContentTestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCompiler = DOCTOR_BIN_DIR "/content_compiler";

// Keys are relative to the root and use forward slashes, so snapshots of two different folders can
// be compared name by name.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] =
                content_test::readFile(entry.path());
    return files;
}

class ContentCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = content_test::makeTempDir();
        // A fatal failure in SetUp makes gtest skip the test body, so no test compiles into an
        // empty path.
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    fs::path scratch;
};

}  // namespace

TEST_F(ContentCompilerTest, TwoCleanCompilesGiveIdenticalBytesAndAThirdTouchesNothing) {
    const auto first = ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "a", kCompiler);
    ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "b", kCompiler);
    const auto a = snapshot(scratch / "a");
    const auto b = snapshot(scratch / "b");
    // Guards the comparison below, which would pass trivially if both compiles produced nothing.
    ASSERT_GT(first.made, 100);
    EXPECT_EQ(a.size(), b.size());
    // Equal sizes plus every name of a found in b means both hold the same set of files.
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the name and not two binary files.
        EXPECT_TRUE(bytes == other->second) << name << " differs between two compiles";
    }
    // Compiles into "a" again with nothing changed, so each output has to count as fresh and none
    // as made or unchanged.
    const auto again = ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "a", kCompiler);
    EXPECT_EQ(again.made + again.unchanged, 0);
    EXPECT_EQ(again.fresh, static_cast<int>(a.size()) - 1);  // all but the marker
}

TEST_F(ContentCompilerTest, StaleFilesGoAndForeignFoldersAreRefused) {
    ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "pack", kCompiler);
    // Plants a file that no source produces inside a folder the compiler has already filled; the
    // next run must remove exactly this one.
    content_test::writeFile(scratch / "pack/ImgRes/renamed_long_ago.png", "old");
    const auto summary =
        ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "pack", kCompiler);
    EXPECT_EQ(summary.removed, 1);
    EXPECT_FALSE(fs::exists(scratch / "pack/ImgRes/renamed_long_ago.png"));

    // A mistyped output folder holding someone's files is never emptied.
    fs::create_directories(scratch / "home");
    content_test::writeFile(scratch / "home/notes.txt", "keep me");
    EXPECT_ANY_THROW(ContentCompiler::compile(DOCTOR_CONTENT_SOURCES, scratch / "home", kCompiler));
    EXPECT_EQ(content_test::readFile(scratch / "home/notes.txt"), "keep me");
}

// The data files read back through the game's own loaders.
TEST(ContentData, GameLoadersReadThePack) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(DOCTOR_CONTENT_DIR);
    for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
        files.addSearchPath(path);
    // The return values are dropped; the checks below read the lists through QFGameShared.
    QFCatalogue::getRoleItemInfoDatas();
    QFCatalogue::getPropBaseData();
    QFGameShared* shared = QFGameShared::getInstance();
    // Fatal, because the loop below indexes six entries.
    ASSERT_EQ(shared->getRoleInfos().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shared->getRoleInfos().at(i)->role_id, static_cast<int>(i) + 1);
        // rfind with start 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(shared->getRoleInfos().at(i)->res_name.rfind("hall_rw", 0), 0u);
    }
    ASSERT_EQ(shared->getPropBaseDatas().size(), 27u);
    for (const auto* prop : shared->getPropBaseDatas()) {
        EXPECT_GT(prop->Scale_Max, 0.0f) << prop->EN_Name;
        EXPECT_GT(prop->Scale_Min, 0.0f) << prop->EN_Name;
    }
    PublicData::getInstance()->initData();
    const auto& apps = PublicData::getInstance()->getData();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps.front().Name_EN, "PuppyVet");  // sorted by Android_Order
    EXPECT_EQ(PublicData::getInstance()->getTargetPlatformString("PuppyVet"),
              "com.lanternfish.puppyvet");
    for (const auto& app : apps)
        EXPECT_FALSE(app.Icon.empty()) << app.Name_EN;
    PublicData::destroyInstance();
    QFGameShared::destroyInstance();
    engine::AutoreleasePool::getInstance().clear();
}
