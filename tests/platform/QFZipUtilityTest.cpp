/*
 * Tests the zip class by writing archives to a temporary folder and reading them back. Most tests
 * build an archive through makeArchive and read it through lastEntry or unzipFile; some then
 * change bytes of the finished archive or compare its stored stream with one made by zlib
 * directly. Log lines are caught in a list, because several results are reported there. Two tests
 * also use the zip and unzip command line tools and are skipped in whole or part where these are
 * missing.
 */
#include "platform/QFZipUtility.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps archive bytes unchanged. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Level 9 at zlib's largest window: the stream every entry had before windows
// were fitted to the input.
std::string deflateAtFullWindow(const std::string& data) {
    // Negative window bits ask zlib for a raw stream without its own header and checksum, the form
    // zip entries are stored in.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single call with Z_FINISH can complete the
    // stream. The surplus is cut off below by total_out.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The stored bytes of the first entry of an unencrypted archive.
std::string firstEntryPayload(const std::string& archive) {
    // Zip numbers are little-endian, so the bytes are gathered from the last to the first: 34 12
    // becomes 0x1234. at() throws if the archive is too short.
    const auto field = [&archive](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(archive.at(at + i));
        return value;
    };
    // A local header has 30 fixed bytes, followed by the name (length at 26) and the extra field
    // (length at 28). For gdt.xml without extra data the stream starts at 37. Its size is read at
    // 18, so this works only where the writer fills that field in.
    const std::size_t start = 30 + field(26, 2) + field(28, 2);
    return archive.substr(start, field(18, 4));
}

class QFZipUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "doctor-zip-XXXXXX").string();
        // mkdtemp replaces the X letters inside the string itself, so the pattern holds the real
        // folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures the fixture, so it must be removed before the fixture is gone.
        engine::Log::setSink(nullptr);
        fs::remove_all(dir);
    }

    // Compares whole lines and looks at everything since SetUp, so a line from an earlier step of
    // the same test matches as well.
    bool logged(const std::string& line) const {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }

    // An archive of (name, content) entries.
    bool makeArchive(const fs::path& path,
                     const std::vector<std::pair<std::string, std::string>>& entries,
                     const std::string& password = {}) {
        QFZipUtility zip;
        if (!zip.createZipFile(path, password)) return false;
        for (const auto& [name, content] : entries)
            if (!zip.addFileToZipWithMemory(content.data(), content.size(), name)) return false;
        return zip.closeZipFile();
    }

    // One call of unzipFileToMemory yields the last entry's content. The ok flag tells a failed
    // read from an entry that is really empty.
    std::string lastEntry(const fs::path& path, const std::string& password, bool* ok = nullptr) {
        QFZipUtility zip;
        std::vector<std::uint8_t> data;
        const bool read = zip.unzipOpenFile(path, password) && zip.unzipFileToMemory(data);
        if (ok) *ok = read;
        return std::string(data.begin(), data.end());
    }

    fs::path dir;
    std::vector<std::string> logLines;
};

TEST_F(QFZipUtilityTest, PasswordArchiveReadsBackOnlyWithThatPassword) {
    const fs::path archive = dir / "a.zip";
    const std::string big(100000, 'x');
    ASSERT_TRUE(makeArchive(archive, {{"one.txt", "first"}, {"two.txt", big}}, "Secret123"));

    bool ok = false;
    EXPECT_EQ(lastEntry(archive, "Secret123", &ok), big);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(logged("2 entries in the zip file"));
    // One changed character must be enough to fail, and so must leaving the password out.
    lastEntry(archive, "Secret124", &ok);
    EXPECT_FALSE(ok);
    lastEntry(archive, "", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(QFZipUtilityTest, ArchiveWithoutPasswordIsPlainZip) {
    const fs::path archive = dir / "plain.zip";
    ASSERT_TRUE(makeArchive(archive, {{"a.txt", "hello"}}));
    EXPECT_EQ(lastEntry(archive, ""), "hello");
    // The check above has already run, so only the cross-check with the external tool is skipped.
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip";
    EXPECT_EQ(std::system(("unzip -tq " + archive.string() + " >/dev/null").c_str()), 0);
}

// Entries are deflated with the smallest window that reaches over them: the
// stream must stay exactly what the full window gives, also where the input
// just fits a window or just outgrows it, and on inputs beyond the largest.
TEST_F(QFZipUtilityTest, FittedWindowGivesTheStreamOfTheFullWindow) {
    // The fixed seed makes the text the same on every run. The repeated tags give the compressor
    // matches at many distances, while the changing numbers keep it from collapsing into one long
    // match.
    std::uint32_t seed = 7;
    std::string words;
    while (words.size() < 70000) {
        seed = seed * 1664525u + 1013904223u;
        words += "<key name=\"" + std::to_string(seed % 97) + "\">" + std::to_string(seed >> 20) +
                 "</key>";
    }
    // zlib reaches back at most the window size less 262 bytes, so 512, 4096, 16384 and 32768 give
    // 250, 3834, 16122 and 32506. Each of these is tested together with the length one above it.
    for (const std::size_t length : {0ul, 1ul, 250ul, 251ul, 466ul, 3834ul, 3835ul, 16122ul,
                                     16123ul, 32506ul, 32507ul, 65535ul, 70000ul}) {
        SCOPED_TRACE(length);
        const std::string data = words.substr(0, length);
        const fs::path archive = dir / "fitted.zip";
        ASSERT_TRUE(makeArchive(archive, {{"gdt.xml", data}}));
        // Compared inside EXPECT_TRUE, so that a failure prints the message and not thousands of
        // binary bytes.
        EXPECT_TRUE(firstEntryPayload(readFile(archive)) == deflateAtFullWindow(data))
            << "the stored stream differs from the full window's";
        EXPECT_EQ(lastEntry(archive, ""), data);
    }
}

TEST_F(QFZipUtilityTest, AddsFilesAndLogsTheirChecksum) {
    const fs::path source = dir / "source.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is added.
    std::ofstream(source) << "abc";
    const fs::path archive = dir / "files.zip";
    QFZipUtility zip;
    ASSERT_TRUE(zip.createZipFile(archive, "pw"));
    EXPECT_TRUE(zip.addFileToZip(source, "source.txt"));
    // 352441c2 is the CRC-32 of "abc", logged in hexadecimal.
    EXPECT_TRUE(logged("file " + source.string() + " crc 352441c2"));
    // A missing source fails this call alone: the archive can still be closed, and its one entry
    // reads back.
    EXPECT_FALSE(zip.addFileToZip((dir / "missing").string(), "missing"));
    EXPECT_TRUE(logged("error in oping " + (dir / "missing").string() + " for reading"));
    ASSERT_TRUE(zip.closeZipFile());
    EXPECT_EQ(lastEntry(archive, "pw"), "abc");
}

TEST_F(QFZipUtilityTest, UnzipsEveryEntryIntoTheFolder) {
    const fs::path archive = dir / "tree.zip";
    ASSERT_TRUE(
        makeArchive(archive, {{"top.txt", "1"}, {"sub/", ""}, {"sub/deep/leaf.txt", "2"}}, "pw"));
    const fs::path out = dir / "out";
    fs::create_directory(out);
    QFZipUtility zip;
    ASSERT_TRUE(zip.unzipOpenFile(archive, "pw"));
    // Only the part before the last slash counts, so out/anything unpacks into out. A path without
    // a slash names no folder and is refused.
    ASSERT_TRUE(zip.unzipFile((out / "anything").string()));
    EXPECT_EQ(readFile(out / "top.txt"), "1");
    EXPECT_EQ(readFile(out / "sub/deep/leaf.txt"), "2");
    EXPECT_TRUE(logged("fullpath : " + (out / "top.txt").string()));
    EXPECT_FALSE(zip.unzipFile("no-slash"));
    EXPECT_TRUE(zip.unzipCloseFile());
    EXPECT_FALSE(zip.unzipCloseFile());
}

TEST_F(QFZipUtilityTest, RefusesTheWholeArchiveWhenAnEntryClimbsOutOfTheFolder) {
    // Two levels deep, so that a name climbing one level would land in nested, still inside the
    // temporary folder, where the loop looks for it.
    const fs::path out = dir / "nested" / "out";
    fs::create_directories(out);
    // Covers plain climbing, climbing after going down, an absolute path, names that end in a
    // folder, and backslashes as separators. Even x/.. is refused, although it leads back to the
    // folder itself.
    for (const std::string name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..", "x/..",
                                   "..\\evil.txt", "a\\..\\..\\evil.txt"}) {
        SCOPED_TRACE(name);
        const fs::path archive = dir / "bad.zip";
        // A harmless entry first: nothing at all is written.
        ASSERT_TRUE(makeArchive(archive, {{"fine.txt", "ok"}, {name, "boom"}}));
        QFZipUtility zip;
        ASSERT_TRUE(zip.unzipOpenFile(archive));
        EXPECT_FALSE(zip.unzipFile((out / "x").string()));
        EXPECT_TRUE(logged("refused zip entry outside the target folder: " + name));
        EXPECT_TRUE(fs::is_empty(out));
        EXPECT_FALSE(fs::exists(dir / "nested" / "evil.txt"));
    }
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
}

TEST_F(QFZipUtilityTest, AnEntryThatFailsToUnpackLeavesTheFolderAsItWas) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    std::ofstream(out / "a.txt") << "old";
    const fs::path archive = dir / "half.zip";
    ASSERT_TRUE(makeArchive(archive, {{"a.txt", "new"}, {"sub/b.txt", "b"}, {"c.txt", "c"}}, "pw"));
    // The last entry claims a strong encryption the reader cannot open.
    std::string bytes = readFile(archive);
    // The last central directory record belongs to c.txt, the entry added last. Its flag field
    // starts at offset 8, and 0x40 sets bit 6, which marks strong encryption.
    const std::size_t central = bytes.rfind("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[central + 8] = static_cast<char>(bytes[central + 8] | 0x40);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;

    QFZipUtility zip;
    ASSERT_TRUE(zip.unzipOpenFile(archive, "pw"));
    EXPECT_FALSE(zip.unzipFile((out / "x").string()));
    EXPECT_TRUE(logged("error unzip fail file: c.txt"));
    // a.txt comes before the failing entry in the archive, so its new content must not have
    // replaced the old by then.
    EXPECT_EQ(readFile(out / "a.txt"), "old");
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        left.push_back(entry.path().filename().string());
    // The list would also show the sub folder or any temporary file left behind.
    EXPECT_EQ(left, std::vector<std::string>{"a.txt"});
}

TEST_F(QFZipUtilityTest, FailuresReportFalse) {
    QFZipUtility zip;
    EXPECT_FALSE(zip.addFileToZipWithMemory("x", 1, "x"));  // nothing started
    EXPECT_FALSE(zip.closeZipFile());
    // Creating and adding succeed even though the folder does not exist; the failure is reported
    // when the archive is closed. A caller has to check closeZipFile to know that the file was
    // written.
    ASSERT_TRUE(zip.createZipFile((dir / "no-such-folder" / "a.zip").string()));
    ASSERT_TRUE(zip.addFileToZipWithMemory("x", 1, "x"));
    EXPECT_FALSE(zip.closeZipFile());
    EXPECT_FALSE(zip.unzipOpenFile((dir / "missing.zip").string()));
    std::vector<std::uint8_t> data;
    EXPECT_FALSE(zip.unzipFileToMemory(data));

    // An archive without entries is valid and opens, but there is nothing to read into memory.
    ASSERT_TRUE(makeArchive(dir / "empty.zip", {}));
    ASSERT_TRUE(zip.unzipOpenFile((dir / "empty.zip").string()));
    EXPECT_FALSE(zip.unzipFileToMemory(data));
    EXPECT_TRUE(logged("error uncompress zip file"));

    // An entry flagged with strong encryption cannot be read; refusing it
    // must not leak (the sanitizer build checks at exit).
    ASSERT_TRUE(makeArchive(dir / "strong.zip", {{"a.txt", "secret"}}, "pw"));
    std::string bytes = readFile(dir / "strong.zip");
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[central + 8] = static_cast<char>(bytes[central + 8] | 0x40);
    std::ofstream(dir / "strong.zip", std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(zip.unzipOpenFile((dir / "strong.zip").string(), "pw"));
    EXPECT_FALSE(zip.unzipFileToMemory(data));
    EXPECT_TRUE(logged("error unzip fail file"));
}

TEST_F(QFZipUtilityTest, ReadsArchivesOfTheZipTool) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zip";
    std::ofstream(dir / "note.txt") << "made by zip";
    // Changing into the folder first makes the entry's name just note.txt, without a path.
    const std::string make = "cd " + dir.string() + " && zip -q -P Tool13Letters tool.zip note.txt";
    ASSERT_EQ(std::system(make.c_str()), 0);
    EXPECT_EQ(lastEntry(dir / "tool.zip", "Tool13Letters"), "made by zip");
}

}  // namespace
