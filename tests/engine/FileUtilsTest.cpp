/*
 * Checks engine::FileUtils against real files: lookup through an ordered list of folders,
 * whole-file reads, replacing writes and the lock on the writable folder. The fixture points the
 * shared singleton at a fresh folder before a test and resets it afterwards, since one object
 * serves all the tests. Inputs are made with put and results inspected with read and entriesOf,
 * which go through the standard library, so FileUtils is not its own witness. Some tests also
 * change process-wide state, such as environment variables or the file size limit, and put it back
 * before they end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so callers compare the whole list only when one name is expected
// and otherwise compare the size.
std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

// A resource root and a writable directory in a fresh temporary folder; the
// singleton goes back to its untouched state afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/doctor-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _tmp = pattern;
        // Both paths end in a slash because the tests append file names to them directly.
        _root = _tmp + "/res/";
        _writable = _tmp + "/writable/";
        fs::create_directories(_root);
        files.setResourceRoot(_root);
        files.setWritablePath(_writable);
    }
    void TearDown() override {
        // The singleton outlives the fixture, so its paths are reset before the folder they point
        // into is deleted.
        files.setResourceRoot("");
        files.setWritablePath("");
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code error;
        fs::remove_all(_tmp, error);
    }

    // Writes `content` to `path` (relative to the temporary folder), making folders.
    std::string put(const std::string& path, const std::string& content) {
        // An absolute `path` would replace the temporary folder instead of being appended to it,
        // so it must be relative.
        const fs::path full = fs::path(_tmp) / path;
        fs::create_directories(full.parent_path());
        // The unnamed stream is destroyed at the end of this statement, so the content is flushed
        // and closed before the path is returned.
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }
    // A missing file also reads as an empty string, so an empty result does not prove that the
    // file exists.
    std::string read(const std::string& fullPath) {
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string _tmp;
    std::string _root;
    std::string _writable;
};

TEST_F(FileUtilsTest, ResourceFoldersAreSearchedInOrderBehindTheRoot) {
    put("res/Config/role.dat", "catalogue");
    put("res/Config/St.plist", "strings");
    put("res/Sound/btn_click.mp3", "click");
    put("res/ImgRes/shared.png", "from ImgRes");
    put("res/Config/shared.png", "from Config");
    for (const char* folder : {"ImgRes", "VuredUdo", "Sound", "Config"})
        files.addSearchPath(folder);

    // Relative folders are resolved against the root and get a closing slash. VuredUdo is listed
    // although no such folder was made.
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{_root, _root + "ImgRes/", _root + "VuredUdo/",
                                        _root + "Sound/", _root + "Config/"}));
    EXPECT_EQ(files.fullPathForFilename("Config/role.dat"), _root + "Config/role.dat");
    // The root, ImgRes, VuredUdo and Sound have no St.plist, so the search goes on to the last
    // folder.
    EXPECT_EQ(files.fullPathForFilename("St.plist"), _root + "Config/St.plist");
    EXPECT_EQ(files.fullPathForFilename("btn_click.mp3"), _root + "Sound/btn_click.mp3");
    // Both ImgRes and Config hold this name; ImgRes was added first and wins.
    EXPECT_EQ(files.getStringFromFile("shared.png"), "from ImgRes");

    files.addSearchPath("Config");  // already there: not added twice
    // An absolute spelling without the closing slash still counts as the same folder, even when
    // asked for in front, so the size stays 5.
    files.addSearchPath(_root + "Config", true);
    EXPECT_EQ(files.getSearchPaths().size(), 5u);
}

TEST_F(FileUtilsTest, DownloadFolderInFrontOverridesShippedFilesAtOnce) {
    put("res/Config/St.plist", "shipped");
    put("writable/download/St.plist", "updated");
    files.addSearchPath("Config");
    EXPECT_EQ(files.getStringFromFile("St.plist"), "shipped");  // now cached

    // The path change alone must displace the cached hit: the test does not purge before looking
    // again.
    files.addSearchPath(files.getWritablePath() + "download", true);
    EXPECT_EQ(files.getSearchPaths().front(), _writable + "download/");
    EXPECT_EQ(files.fullPathForFilename("St.plist"), _writable + "download/St.plist");

    // Setting the list drops the download folder, so the shipped copy is found again although the
    // updated one is still on disk.
    files.setSearchPaths({"Config"});
    EXPECT_EQ(files.getStringFromFile("St.plist"), "shipped");
}

TEST_F(FileUtilsTest, LookupsSeeFilesAddedLater) {
    // A miss is not remembered.
    EXPECT_EQ(files.fullPathForFilename("late.txt"), "");
    put("res/late.txt", "here");
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _root + "late.txt");

    // A hit is, until the cache is purged (as after unpacking a package).
    files.addSearchPath(_writable + "download", true);
    // The file arrives after its folder was listed, so the purge comes last, just before the
    // lookup that must find the copy in front.
    put("writable/download/late.txt", "unpacked");
    files.purgeCachedEntries();
    EXPECT_EQ(files.getStringFromFile("late.txt"), "unpacked");
}

TEST_F(FileUtilsTest, AbsoluteMissingAndDirectoryNames) {
    const std::string file = put("elsewhere/a.txt", "a");
    put("res/Folder/inside.txt", "x");
    // An absolute name is returned as it stands, though its folder is not on the search list.
    EXPECT_EQ(files.fullPathForFilename(file), file);
    EXPECT_TRUE(files.isFileExist(file));
    EXPECT_EQ(files.fullPathForFilename(_tmp + "/elsewhere/none.txt"), "");
    EXPECT_EQ(files.fullPathForFilename("none.txt"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("none.txt"));

    // A folder is not a file, and reading it gives nothing.
    EXPECT_EQ(files.fullPathForFilename("Folder"), "");
    EXPECT_FALSE(files.isFileExist(_root + "Folder"));
    EXPECT_EQ(files.getStringFromFile(_root + "Folder"), "");
    EXPECT_TRUE(files.isDirectoryExist("Folder"));
    EXPECT_TRUE(files.isDirectoryExist(_root + "Folder"));
    EXPECT_FALSE(files.isDirectoryExist("Folder/inside.txt"));
    EXPECT_FALSE(files.isDirectoryExist(_tmp + "/none"));
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // The length is given because the bytes include a zero: without it the string would end after
    // 8 of its 10 bytes. The line endings would expose any text translation.
    const std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
    put("res/pic.png", binary);
    EXPECT_EQ(files.getStringFromFile("pic.png"), binary);
    EXPECT_EQ(files.getDataFromFile("pic.png"),
              std::vector<std::uint8_t>(binary.begin(), binary.end()));
    // A failed read looks the same as reading an empty file, so callers who care must test for
    // existence separately.
    EXPECT_TRUE(files.getStringFromFile("missing.png").empty());
    EXPECT_TRUE(files.getDataFromFile("missing.png").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    files.setWritablePath(_tmp + "/deep/er/store");
    EXPECT_EQ(files.getWritablePath(), _tmp + "/deep/er/store/");
    EXPECT_TRUE(fs::is_directory(_tmp + "/deep/er/store"));

    // Defaults, from the environment (restored below).
    const auto saved = [](const char* name) -> std::optional<std::string> {
        // The value is copied at once because a later setenv may invalidate the pointer. An unset
        // variable becomes nullopt, which keeps it distinct from one set to an empty string.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    ::setenv("XDG_DATA_HOME", (_tmp + "/xdg").c_str(), 1);
    // An empty path selects the default. It is set again after each change of environment, and
    // both variables point into the temporary folder to keep the user's real data out of the test.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), _tmp + "/xdg/doctor/");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (_tmp + "/home").c_str(), 1);
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), _tmp + "/home/.local/share/doctor/");
    // The checks above are EXPECTs, which do not leave the test, so these restores run even after
    // a failure. TearDown then asks for the default path with the real environment back.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporaries) {
    const std::string target = files.getWritablePath() + "gdt.xml";
    ASSERT_TRUE(files.writeStringToFile("first, the longer version", target));
    // The second content is shorter on purpose: overwriting in place without truncating would
    // leave "second the longer version".
    ASSERT_TRUE(files.writeDataToFile({'s', 'e', 'c', 'o', 'n', 'd'}, target));
    EXPECT_EQ(read(target), "second");
    ASSERT_TRUE(files.writeStringToFile("", target));
    EXPECT_EQ(read(target), "");
    // This also shows that gdt.xml exists with no content, which read alone could not tell.
    EXPECT_EQ(entriesOf(_writable), std::vector<std::string>{"gdt.xml"});
}

TEST_F(FileUtilsTest, FailedWritesReportFalseAndKeepTheOldFile) {
    // A write does not create missing parent folders; it fails.
    EXPECT_FALSE(files.writeStringToFile("x", _tmp + "/no/such/folder/file.txt"));

    // The target is a folder: the rename fails, and the temporary is cleaned up.
    fs::create_directories(_writable + "occupied");
    EXPECT_FALSE(files.writeStringToFile("x", _writable + "occupied"));
    EXPECT_TRUE(fs::is_directory(_writable + "occupied"));
    EXPECT_EQ(entriesOf(_writable), std::vector<std::string>{"occupied"});

    // The write itself fails (over the file size limit, which binds root too).
    const std::string target = put("writable/gdt.xml", "old");
    rlimit savedLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error instead.
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = savedLimit;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 4096 bytes cannot fit under the 1024 limit. The result is kept and checked only after the
    // limit and signal are restored, so the test's own output is not limited too.
    const bool written = files.writeStringToFile(std::string(4096, 'n'), target);
    ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    ::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entriesOf(_writable).size(), 2u);  // "occupied" and "gdt.xml" only
}

TEST_F(FileUtilsTest, WriteIntoReadOnlyFolderKeepsTheOldFile) {
    const std::string folder = _tmp + "/locked";
    const std::string target = put("locked/gdt.xml", "old");
    // Root writes into any folder, so as root the write is made by "nobody"
    // in a child process; nobody owns the folder and the file, as a player
    // owns the game's folder.
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        // mkdtemp gives access to the owner alone, so nobody needs the execute bit here to reach
        // the folder inside.
        fs::permissions(_tmp, fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    }
    // Only the folder loses its write permission. The file's mode is untouched, so what is refused
    // is adding or replacing entries.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The statement runs in a child process, so the change of user does not affect later tests.
    // The group is changed first because after setuid the child would lack the right to do it.
    // _Exit leaves without running the destructors and exit handlers inherited from the parent.
    EXPECT_EXIT(
        {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
            std::_Exit(files.writeStringToFile("new", target) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "exit code 1: the write succeeded; 2: could not become nobody";
    fs::permissions(folder, fs::perms::owner_all);  // so the folder can be removed
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"gdt.xml"});
}

TEST_F(FileUtilsTest, RenameRemoveAndCreateDirectory) {
    put("writable/gdt.xml", "current");
    put("writable/gdtbk.xml", "stale backup");
    // The new name already exists, and the rename replaces its stale content.
    EXPECT_TRUE(files.renameFile(_writable, "gdt.xml", "gdtbk.xml"));
    EXPECT_EQ(read(_writable + "gdtbk.xml"), "current");
    EXPECT_FALSE(fs::exists(_writable + "gdt.xml"));
    EXPECT_FALSE(files.renameFile(_writable.substr(0, _writable.size() - 1), "gdt.xml", "x"));

    EXPECT_TRUE(files.removeFile(_writable + "gdtbk.xml"));
    EXPECT_FALSE(files.removeFile(_writable + "gdtbk.xml"));

    EXPECT_TRUE(files.createDirectory(_tmp + "/a/b/c"));
    EXPECT_TRUE(fs::is_directory(_tmp + "/a/b/c"));
    EXPECT_TRUE(files.createDirectory(_tmp + "/a/b/c"));  // already there
    const std::string file = put("plain.txt", "");
    // A regular file cannot be a parent folder, so creation fails.
    EXPECT_FALSE(files.createDirectory(file + "/sub"));
}

TEST_F(FileUtilsTest, OneGamePerWritableFolderAndOnlyItRemovesStaleTemporaries) {
    const std::string target = files.getWritablePath() + "gdt.xml";
    // The digits after .tmp are a process id: this name carries a foreign one, the next carries
    // our own.
    const std::string theirs = put("writable/gdt.xml.tmp999999-3", "another game's save");
    const std::string ours = put("writable/gdt.xml.tmp" + std::to_string(::getpid()) + "-3", "");
    const std::string elsewhere = put("elsewhere/gdt.xml.tmp999999-3", "");
    // Whether some other open of the folder (another game) can lock it now.
    auto otherGameCanLock = [&] {
        // flock belongs to the open file, not to the process, so a second open here conflicts just
        // as another game's would. Closing it gives back a lock won by the probe.
        const int fd = ::open(_writable.c_str(), O_RDONLY | O_DIRECTORY);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return locked;
    };

    // Without the lock a temporary may be a running game's write in flight.
    files.removeStaleTemporaries(target);
    EXPECT_TRUE(fs::exists(theirs));

    // This descriptor plays the other game and holds the lock until it is closed.
    const int other = ::open(_writable.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::string error;
    EXPECT_FALSE(files.lockWritablePath(&error));
    EXPECT_EQ(error, "another game is already running on the data folder " + _writable);
    files.removeStaleTemporaries(target);
    EXPECT_TRUE(fs::exists(theirs));
    ::close(other);

    ASSERT_TRUE(files.lockWritablePath(&error)) << error;
    EXPECT_TRUE(files.lockWritablePath(&error));  // held already
    EXPECT_FALSE(otherGameCanLock());
    files.removeStaleTemporaries(_tmp + "/elsewhere/gdt.xml");  // not the locked folder
    EXPECT_TRUE(fs::exists(elsewhere));
    files.removeStaleTemporaries(target);
    EXPECT_FALSE(fs::exists(theirs));
    // A temporary with our own process id survives, even with the lock held.
    EXPECT_TRUE(fs::exists(ours));

    // Keeping the folder keeps the lock; moving to another one lets it go.
    files.setWritablePath(_writable);
    EXPECT_FALSE(otherGameCanLock());
    files.setWritablePath(_tmp + "/next");
    EXPECT_TRUE(otherGameCanLock());
}

TEST_F(FileUtilsTest, LookupsOnAWorkerWhileSearchPathsChange) {
    put("res/Config/St.plist", "strings");
    // The worker starts only once the folder is on the list.
    files.setSearchPaths({"Sound", "Config"});
    std::atomic<bool> stop{false};
    std::atomic<int> misses{0};
    std::thread worker([&] {
        while (!stop) {
            const std::string found = files.fullPathForFilename("St.plist");
            // Both an empty path and wrong content count as misses, so a lookup that fails halfway
            // through a list change is noticed.
            if (found.empty() || files.getStringFromFile("St.plist") != "strings") ++misses;
        }
    });
    // Every list below contains the folder, so every lookup must succeed.
    for (int i = 0; i < 300; ++i) {
        files.setSearchPaths({"Sound", "Config"});
        // Even rounds add the extra folder in front and odd ones at the end: extra4 goes before
        // Sound, extra5 after Config. The next round's setSearchPaths drops it again.
        files.addSearchPath("extra" + std::to_string(i), i % 2 == 0);
        files.purgeCachedEntries();
    }
    stop = true;
    // The join must come before the locals captured by reference go away, and it makes the count
    // final before it is checked.
    worker.join();
    EXPECT_EQ(misses, 0);
}

}  // namespace
