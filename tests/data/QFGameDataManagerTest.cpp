/*
 * Tests the save store through its files: gdt.xml, the current save, and gdtbk.xml, the older one
 * it falls back to. The store loads when it is constructed and saves on request and again when
 * destroyed, so tests plant files first, open the store next and use inner blocks to control when
 * it closes. A manual clock makes the time-dependent backup rotation exact. Other tests read the
 * archive byte by byte or with the system's zip tools, to hold the format to the standard.
 */
#include "data/QFGameDataManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "DataTestSupport.h"
#include "StoreArchive.h"
#include "engine/base/RefPtr.h"

namespace {

using data_test::archiveText;
using data_test::readFile;
using data_test::storeText;
using data_test::writeArchive;
using data_test::writeFile;

// A moment whose local time is known to the test.
constexpr double kStart = 1700000000.0;

class QFGameDataManagerTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The clock is fixed before a store is opened, because the ten seconds before the first
        // rotation count from its start-up. The base TearDown returns to the system clock.
        engine::Clock::setManual(kStart);
    }

    // The store, owned by the test (its destructor saves once more).
    engine::RefPtr<QFGameDataManager> open() {
        auto* store = new QFGameDataManager();
        engine::RefPtr<QFGameDataManager> held(store);
        // Gives up the reference that came with new, leaving the returned pointer as the sole
        // owner. The store is thus destroyed, and saves, as soon as the test's variable goes out
        // of scope.
        store->release();
        return held;
    }

    void writeGoodBackup() {
        ASSERT_TRUE(writeArchive(inWritable("gdtbk.xml"),
                                 storeText("    <money>77</money>\n    <gems>5</gems>\n")));
    }

    static std::string randomBytes(std::size_t count) {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(1234);
        std::string bytes(count, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        return bytes;
    }
};

TEST_F(QFGameDataManagerTest, FirstRunStartsEmptyAndFirstSaveCreatesNoBackup) {
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("money", 0), 0);
    // Reading with a default must not create the key.
    EXPECT_FALSE(store->hasKey("money"));
    store->setIntegerForKey("money", 12);
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_TRUE(exists("gdt.xml"));
    EXPECT_FALSE(exists("gdtbk.xml"));
    EXPECT_TRUE(store->hasKey("money"));
}

TEST_F(QFGameDataManagerTest, BackupRotatesOnlyWhenMoreThanTenSecondsPassed) {
    auto store = open();
    store->setIntegerForKey("money", 1);
    engine::Clock::advance(3);
    ASSERT_TRUE(store->saveDataFile());
    store->setIntegerForKey("money", 2);
    engine::Clock::advance(3);
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_FALSE(exists("gdtbk.xml")) << "saves within 10 s of start-up must not rotate";

    store->setIntegerForKey("money", 3);
    // The saves so far came at 3 s and 6 s. This one, at 11 s, first moves the file holding 2 to
    // the backup and then writes 3.
    engine::Clock::advance(5);  // 11 s after start-up
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_NE(archiveText(inWritable("gdtbk.xml")).find("<money>2</money>"), std::string::npos);
    EXPECT_NE(archiveText(inWritable("gdt.xml")).find("<money>3</money>"), std::string::npos);

    store->setIntegerForKey("money", 4);
    // 21 - 11 = 10 does not pass the limit; a rotation here would have put 3 into the backup.
    engine::Clock::advance(10);  // exactly 10 s after the rotation: not more than 10
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_NE(archiveText(inWritable("gdtbk.xml")).find("<money>2</money>"), std::string::npos);
}

TEST_F(QFGameDataManagerTest, DamagedMainFileFallsBackToTheBackupAndKeepsIt) {
    std::string good;
    // The archives are built under other names and read back as bytes, so they can be cut at will,
    // then removed so that only the planted files remain.
    ASSERT_TRUE(writeArchive(inWritable("good.zip"), storeText("    <money>1</money>\n")));
    good = readFile(inWritable("good.zip"));
    std::filesystem::remove(inWritable("good.zip"));
    // The archive itself is sound; it is only encrypted with a password the store does not use.
    ASSERT_TRUE(writeArchive(inWritable("wrong.zip"), storeText("    <money>1</money>\n"),
                             "Another13Char"));
    const std::string wrongPassword = readFile(inWritable("wrong.zip"));
    std::filesystem::remove(inWritable("wrong.zip"));
    ASSERT_TRUE(writeArchive(inWritable("text.zip"), "just words, no markup"));
    const std::string notXml = readFile(inWritable("text.zip"));
    ASSERT_TRUE(writeArchive(inWritable("noroot.zip"), "<?1.0?>\n<!-- nothing -->\n"));
    const std::string noRoot = readFile(inWritable("noroot.zip"));
    std::filesystem::remove(inWritable("text.zip"));
    std::filesystem::remove(inWritable("noroot.zip"));

    // The rows fail at different stages: opening the archive, decrypting it, parsing the text and
    // finding a root element. The end record of a zip takes 22 bytes, so cutting 30 removes it and
    // the tail of the central directory.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random bytes", randomBytes(600)},
        {"truncated archive", good.substr(0, good.size() / 2)},
        {"cut before the central directory", good.substr(0, good.size() - 30)},
        {"wrong password", wrongPassword},
        {"entry not XML", notXml},
        {"entry without a root", noRoot},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeGoodBackup();
        const std::string backup = readFile(inWritable("gdtbk.xml"));
        writeFile(inWritable("gdt.xml"), c.bytes);
        {
            auto store = open();
            EXPECT_EQ(store->getIntegerForKey("money", 0), 77);
            // The damaged file has to go: if it stayed, a later rotation would move it over the
            // good backup.
            EXPECT_FALSE(exists("gdt.xml"));
            // Compared byte for byte, as loading must leave the backup untouched.
            EXPECT_EQ(readFile(inWritable("gdtbk.xml")), backup);
        }
        // Leaving the block closed the store, which saved a new main file; this clears it before
        // the next case.
        std::filesystem::remove(inWritable("gdt.xml"));
    }
}

TEST_F(QFGameDataManagerTest, BothFilesDamagedGiveAnEmptyStoreAndAreDeleted) {
    writeFile(inWritable("gdt.xml"), randomBytes(100));
    // Begins with the zip signature, so looking at the first four bytes would not be enough to
    // reject it.
    writeFile(inWritable("gdtbk.xml"), "PK\x03\x04 not really");
    auto store = open();
    EXPECT_FALSE(exists("gdt.xml"));
    EXPECT_FALSE(exists("gdtbk.xml"));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store->getIntegerForKey("money", -1), -1);
    store->setIntegerForKey("money", 3);
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_NE(archiveText(inWritable("gdt.xml")).find("<money>3</money>"), std::string::npos);
}

TEST_F(QFGameDataManagerTest, MissingMainFileNextToABackupLoadsTheBackup) {
    // What a crash between the rotation's rename and the next write leaves.
    writeGoodBackup();
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("money", 0), 77);
    EXPECT_TRUE(exists("gdtbk.xml"));
}

TEST_F(QFGameDataManagerTest, DirectoryInPlaceOfTheMainFileIsSurvived) {
    writeGoodBackup();
    std::filesystem::create_directory(inWritable("gdt.xml"));
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("money", 0), 77);
    store->setIntegerForKey("money", 78);
    // Late enough for a rotation, so the checks below also show that the directory was not moved
    // over the backup.
    engine::Clock::advance(20);
    EXPECT_FALSE(store->saveDataFile());
    EXPECT_TRUE(std::filesystem::is_directory(inWritable("gdt.xml")));
    EXPECT_NE(archiveText(inWritable("gdtbk.xml")).find("<money>77</money>"), std::string::npos);
}

TEST_F(QFGameDataManagerTest, ReadOnlyWritableFolderLoadsAndFailsToSaveQuietly) {
    ASSERT_TRUE(writeArchive(inWritable("gdt.xml"), storeText("    <money>9</money>\n")));
    // Readable by everyone because the child may run as a user who does not own the file.
    std::filesystem::permissions(inWritable("gdt.xml"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
    const std::string before = readFile(inWritable("gdt.xml"));
    // mkdtemp opens the folder to its owner alone, so the others need read and search rights
    // before the child can load the save. Nobody keeps the right to write.
    std::filesystem::permissions(
        writable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // Root ignores folder permissions: the child drops to an ordinary user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        int code = 0;
        {
            auto* store = new QFGameDataManager();
            if (store->getIntegerForKey("money", 0) != 9) code = 1;
            store->setIntegerForKey("money", 10);
            engine::Clock::advance(20);
            if (store->saveDataFile()) code = 2;
            // Destroying the store tries to save again, and that attempt must fail without a crash
            // too.
            store->release();
        }
        // Leaves without running the fixture's TearDown or the remaining tests, which belong to
        // the parent.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so a crash is caught here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(inWritable("gdt.xml")), before);
    EXPECT_FALSE(exists("gdtbk.xml"));
}

// Zip fields are little-endian: the bytes 14 00 (hex) read as 20. Going through unsigned char
// keeps bytes above 7F from turning negative and spoiling the other half.
std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST_F(QFGameDataManagerTest, ArchiveIsTheStandardOneEntryFormat) {
    {
        auto store = open();
        store->setIntegerForKey("money", 5);
        ASSERT_TRUE(store->saveDataFile());
    }
    const std::string bytes = readFile(inWritable("gdt.xml"));
    // 30 bytes of fixed local header, 7 of entry name and 22 of end record; the offsets read below
    // rely on at least this much.
    ASSERT_GT(bytes.size(), 30u + 7u + 22u);
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(le16(bytes, 4), 20);         // version needed
    EXPECT_EQ(le16(bytes, 6) & 0x1, 0x1);  // encrypted
    EXPECT_EQ(le16(bytes, 6) & 0x8, 0);    // no data descriptor: the check byte is the CRC's
    EXPECT_EQ(le16(bytes, 8), 8);          // deflate
    EXPECT_EQ(le16(bytes, 26), 7);         // name length
    EXPECT_EQ(le16(bytes, 28), 0);         // no extra field
    EXPECT_EQ(bytes.substr(30, 7), "gdt.xml");
    // The end record fills exactly the last 22 bytes only when the archive has no comment, which
    // the last check on it confirms.
    const std::string end = bytes.substr(bytes.size() - 22);
    EXPECT_EQ(end.substr(0, 4), "PK\x05\x06");
    EXPECT_EQ(le16(end, 10), 1);  // one entry
    EXPECT_EQ(le16(end, 20), 0);  // no comment

    // The entry date is the local time of writing.
    const std::time_t seconds = static_cast<std::time_t>(kStart);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The hour takes the top 5 bits, the minute the next 6 and half the seconds the low 5:
    // 22:13:20 is stored as 45482, and 45482 >> 11 = 22. Seconds are not compared.
    const std::uint16_t time = le16(bytes, 10);
    const std::uint16_t date = le16(bytes, 12);
    EXPECT_EQ(time >> 11, local.tm_hour);
    EXPECT_EQ((time >> 5) & 0x3F, local.tm_min);
    // Zip counts years from 1980 and tm from 1900, so 2023 is 43 in one and 123 in the other.
    // Months start at 1 in zip and at 0 in tm.
    EXPECT_EQ((date >> 9) + 1980, local.tm_year + 1900);
    EXPECT_EQ((date >> 5) & 0xF, local.tm_mon + 1);
    EXPECT_EQ(date & 0x1F, local.tm_mday);
}

bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns what the command printed to standard output. The exit status is dropped, so callers
// judge by the text, and a command that cannot be started looks like one that printed nothing.
std::string runCommand(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    return out;
}

TEST_F(QFGameDataManagerTest, StandardZipToolsOpenTheSaveAndTheStoreOpensTheirs) {
    if (!haveTool("unzip") || !haveTool("zip")) GTEST_SKIP() << "zip/unzip not installed";
    {
        auto store = open();
        store->setIntegerForKey("money", 5);
        store->setBoolForKey("Fish Game", true);
        ASSERT_TRUE(store->saveDataFile());
    }
    const std::string password = StoreSettings::kStorePassword;
    // Lists bare entry names one per line, so the exact comparison also proves that there is a
    // single entry.
    const std::string listing = runCommand("unzip -Z1 " + inWritable("gdt.xml"));
    EXPECT_EQ(listing, "gdt.xml\n");
    const std::string text =
        runCommand("unzip -p -P " + password + " " + inWritable("gdt.xml") + " gdt.xml");
    EXPECT_EQ(text.rfind("<?1.0?>\n<ROOT>", 0), 0u) << text;
    EXPECT_NE(text.find("<money>5</money>"), std::string::npos);
    EXPECT_NE(text.find("<_-Fish-20Game>true</_-Fish-20Game>"), std::string::npos);
    EXPECT_EQ(runCommand("unzip -p -P WrongPassword " + inWritable("gdt.xml") + " 2>/dev/null"),
              "");

    // An archive made by the zip tool with the store password.
    std::filesystem::remove(inWritable("gdt.xml"));
    writeFile(inWritable("gdt.xml.src"), storeText("    <gems>31</gems>\n"));
    // zip runs inside the tool folder so that the entry is called plain gdt.xml, with no folder in
    // front. It would update an archive already there, so the store's own save had to be removed
    // first.
    const std::string make = "cd " + writable +
                             " && mkdir tool && cp gdt.xml.src tool/gdt.xml && " +
                             "cd tool && zip -q -P " + password + " ../gdt.xml gdt.xml";
    ASSERT_EQ(std::system(make.c_str()), 0);
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("gems", 0), 31);
}

TEST_F(QFGameDataManagerTest, KeysThatAreNoElementNamesRoundTrip) {
    {
        auto store = open();
        store->setBoolForKey("Fish Game", true);
        store->setBoolForKey("Panel_Lock_dj_zhen", true);
        // Breaks the rules for XML names twice, with a leading digit and with the < sign.
        store->setStringForKey("1 < 2", "yes");
        store->setBoolForKey("Doctor:Kids", true);
        ASSERT_TRUE(store->saveDataFile());
    }
    auto store = open();
    EXPECT_TRUE(store->getBoolForKey("Fish Game", false));
    // Replacing the space by an underscore would make these two keys one.
    EXPECT_FALSE(store->getBoolForKey("Fish_Game", false));
    EXPECT_TRUE(store->getBoolForKey("Panel_Lock_dj_zhen", false));
    EXPECT_EQ(store->getStringForKey("1 < 2", ""), "yes");
    EXPECT_TRUE(store->getBoolForKey("Doctor:Kids", false));
    const std::string text = archiveText(inWritable("gdt.xml"));
    // A key that is already a valid element name is stored as it is.
    EXPECT_NE(text.find("<Panel_Lock_dj_zhen>"), std::string::npos);
    // Encoded names start with "_-" and carry each forbidden character as a dash and its hex code:
    // the colon is 3a, the space in "Fish Game" 20.
    EXPECT_NE(text.find("<_-Doctor-3aKids>"), std::string::npos) << text;
    // Namespace-aware readers refuse element names with a colon.
    EXPECT_EQ(text.find(':'), std::string::npos) << text;
}

}  // namespace
