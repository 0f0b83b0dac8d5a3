/*
 * Checks the save record QFGameDatas together with the patient and sticker lists of QFGameShared,
 * which are filled when the record is first fetched. A test either starts from nothing or puts a
 * hand-made gdt.xml in place before that first fetch, changes values through the record or
 * directly in the shared lists, and calls FlushGameData. It then reads the written text, or drops
 * the singletons and loads again to see what survived. The order matters: catalogue root and store
 * file must be in place before getInstance, and pointers fetched before a restart must not be used
 * after it.
 */
#include "data/QFGameDatas.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DataTestSupport.h"
#include "StoreArchive.h"
#include "data/QFGameDataManager.h"

namespace {

using data_test::archiveText;
using data_test::storeText;
using data_test::writeArchive;

class QFGameDatasTest : public data_test::DataTest {
protected:
    // Starts the record from a store holding `body`.
    QFGameDatas* startWith(const std::string& body) {
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks can only be used in
        // functions returning void. The store has to be written before the fetch, which is what
        // loads it; with a record still alive the new text would go unread.
        EXPECT_TRUE(writeArchive(inWritable("gdt.xml"), storeText(body)));
        return QFGameDatas::getInstance();
    }

    // Drops the record and the shared lists, then loads both again.
    QFGameDatas* restart() {
        // Pointers to the old record, patients and stickers end here, so callers take the returned
        // record and look up list entries afresh.
        resetSingletons();
        return QFGameDatas::getInstance();
    }

    // The lookup gives null for an id the catalogue lacks, and callers here dereference the result
    // at once, so use it only with ids 1 to 6 and the full catalogue loaded.
    static QFCuravelRoleInfo* patient(int id) {
        return QFGameShared::getInstance()->getRoleInfoByID(id);
    }
};

TEST_F(QFGameDatasTest, FirstRunDefaults) {
    QFGameDatas* record = QFGameDatas::getInstance();
    EXPECT_TRUE(record->getIsMusic());
    EXPECT_TRUE(record->getIsSound());
    EXPECT_TRUE(record->getIsEffect());
    EXPECT_TRUE(record->getIsVibrate());
    EXPECT_TRUE(record->getIsShowActive());
    EXPECT_FALSE(record->getIsRateUs());
    EXPECT_FALSE(record->getIsUnLockRole());
    EXPECT_EQ(record->getGems().getNum(), 0);
    EXPECT_EQ(record->getMoney().getNum(), 0);
    EXPECT_EQ(record->getCurLevel().getNum(), 1);
    EXPECT_EQ(record->getLaunchCount(), 0);
    EXPECT_EQ(record->getCurLanguage(), 0);
    EXPECT_EQ(record->getFirstLaunchTime(), 0);
    EXPECT_EQ(record->getPlayerName(), "Player");
    EXPECT_EQ(record->getPromoteVersion(), "1.1.1");
    EXPECT_EQ(record->getCurGameMode(), 0);

    // Fetching the record above has already filled both lists. The sizes are fatal checks because
    // the loops would pass without testing anything on an empty list.
    QFGameShared* shared = QFGameShared::getInstance();
    ASSERT_EQ(shared->getRoleInfos().size(), 6u);
    for (const QFCuravelRoleInfo* role : shared->getRoleInfos()) {
        // -1 stands for no finished stage, since the index is one less than the highest stage
        // finished; 0 would already mean that stage 1 is done.
        EXPECT_EQ(role->getunLockIndex(), -1);
        EXPECT_EQ(role->getplayIndex(), 0);
    }
    ASSERT_EQ(shared->getSignProps().size(), 45u);
    for (const QFSignProp* sign : shared->getSignProps())
        EXPECT_EQ(sign->isUnLock, sign->signId < 5 ? 1 : 0) << sign->signId;
}

// The counter is clamped at both ends: 10 - 30 gives 0 instead of -20, and INT_MAX - 1 + 5 gives
// INT_MAX. The upper case matters because signed overflow is undefined in C++, so the limit has to
// be applied without first forming the sum in an int.
TEST_F(QFGameDatasTest, GemsNeverGoBelowZero) {
    QFGameDatas* record = QFGameDatas::getInstance();
    record->setGems(MyInt(10));
    record->addGems(-30);
    EXPECT_EQ(record->getGems().getNum(), 0);
    record->addGems(400);
    record->addGems(-400);
    EXPECT_EQ(record->getGems().getNum(), 0);
    record->setGems(MyInt(INT_MAX - 1));
    record->addGems(5);
    EXPECT_EQ(record->getGems().getNum(), INT_MAX);
}

// The values set on the record differ from the first-run defaults, so a key that was not written
// or not read back shows up as a failed check instead of passing by luck.
TEST_F(QFGameDatasTest, FlushedStateSurvivesARestart) {
    QFGameDatas* record = QFGameDatas::getInstance();
    record->setIsMusic(false);
    record->setIsSound(false);
    record->setCurLanguage(1);
    record->setLaunchCount(3);
    // The last digits make loss of precision visible: a 32-bit float steps by 128 at this size and
    // would bring back 1700000128.
    record->setFirstLaunchTime(1700000123);
    record->setIsRateUs(true);
    record->setIsUnLockRole(true);
    record->setPlayerName("Dr. Who");
    record->setGems(MyInt(123));
    record->setPropLockStutas("Panel_Lock_dj_zhen", true);
    record->setAppInstallStutas("Fish Game", true);
    // From the initial -1, finishing stage 3 gives unlock index 2 and play index 3, which the
    // stage list below holds as the piece 2,2,3.
    patient(2)->recordFinishedStage(3);
    // Stickers are changed in the shared list, not through the record, so the flush has to collect
    // them from there. Sticker 30 starts locked, as only ids 0 to 4 are open by default.
    QFGameShared::getInstance()->getSignPropInfoById(30)->isUnLock = 1;
    record->FlushGameData();

    record = restart();
    EXPECT_FALSE(record->getIsMusic());
    EXPECT_FALSE(record->getIsSound());
    EXPECT_EQ(record->getCurLanguage(), 1);
    EXPECT_EQ(record->getLaunchCount(), 3);
    EXPECT_EQ(record->getFirstLaunchTime(), 1700000123);
    EXPECT_TRUE(record->getIsRateUs());
    EXPECT_TRUE(record->getIsUnLockRole());
    EXPECT_EQ(record->getPlayerName(), "Dr. Who");
    EXPECT_EQ(record->getGems().getNum(), 123);
    EXPECT_TRUE(record->getPropLockStutas("Panel_Lock_dj_zhen"));
    // A lock name that was never set reads as false, which also shows that the flag is kept per
    // name and not as one switch.
    EXPECT_FALSE(record->getPropLockStutas("Panel_Lock_dj_niezi"));
    EXPECT_TRUE(record->getAppInstallStutas("Fish Game"));
    EXPECT_EQ(patient(2)->getunLockIndex(), 2);
    EXPECT_EQ(patient(2)->getplayIndex(), 3);
    EXPECT_EQ(QFGameShared::getInstance()->getSignPropInfoById(30)->isUnLock, 1);

    // Counters no screen changes are written all the same, as plain values.
    const std::string text = archiveText(inWritable("gdt.xml"));
    EXPECT_NE(text.find("<level>1</level>"), std::string::npos) << text;
    EXPECT_NE(text.find("<money>0</money>"), std::string::npos);
    EXPECT_NE(text.find("<gems>123</gems>"), std::string::npos);
    EXPECT_NE(text.find("<first_launch_time>1700000123.000000</first_launch_time>"),
              std::string::npos);
    // Each piece is patient id, unlock index and play index; semicolons separate the pieces and
    // none follows the last.
    EXPECT_NE(text.find("<stage_datas>1,-1,0;2,2,3;3,-1,0;4,-1,0;5,-1,0;6,-1,0</stage_datas>"),
              std::string::npos);
    EXPECT_NE(text.find("<sign_datas>0,1;1,1;2,1;3,1;4,1;5,0;"), std::string::npos);
}

// Saves from earlier versions must load unchanged: the keys, their order and
// their encodings in the written file are fixed.
TEST_F(QFGameDatasTest, FirstFlushWritesEveryKeyInItsFixedOrder) {
    // The whole text is compared, so an added, missing, renamed or moved key fails, and so does a
    // change of indentation or number format. A new key therefore needs a deliberate change here.
    QFGameDatas::getInstance()->FlushGameData();
    std::string stickers;
    // Builds 0,1;1,1; and so on up to 44,0, with the separator put before each piece but the first
    // so that none trails.
    for (int id = 0; id < 45; ++id)
        stickers += (id ? ";" : "") + std::to_string(id) + (id < 5 ? ",1" : ",0");
    EXPECT_EQ(archiveText(inWritable("gdt.xml")),
              storeText("    <launch_count>0</launch_count>\n"
                        "    <is_effect>true</is_effect>\n"
                        "    <is_music>true</is_music>\n"
                        "    <is_sound>true</is_sound>\n"
                        "    <is_vibrate>true</is_vibrate>\n"
                        "    <cur_language>0</cur_language>\n"
                        "    <first_launch_time>0.000000</first_launch_time>\n"
                        "    <is_rateus>false</is_rateus>\n"
                        "    <is_showactive>true</is_showactive>\n"
                        "    <is_unlock_role>false</is_unlock_role>\n"
                        "    <player_name>Player</player_name>\n"
                        "    <money>0</money>\n"
                        "    <gems>0</gems>\n"
                        "    <exp>0</exp>\n"
                        "    <level>1</level>\n"
                        "    <stage_datas>1,-1,0;2,-1,0;3,-1,0;4,-1,0;5,-1,0;6,-1,0</stage_datas>\n"
                        "    <sign_datas>" +
                        stickers + "</sign_datas>\n"));
}

// An empty name is a value of its own: loading must tell a key with no text from an absent key, or
// the name would turn back into the default Player.
TEST_F(QFGameDatasTest, AnEmptyPlayerNameSurvivesARestart) {
    QFGameDatas::getInstance()->setPlayerName("");
    QFGameDatas::getInstance()->FlushGameData();
    EXPECT_EQ(restart()->getPlayerName(), "");
}

TEST_F(QFGameDatasTest, PromoteVersionIsReadButNeverWritten) {
    QFGameDatas* record = startWith("    <promote_version>1.2.3</promote_version>\n");
    EXPECT_EQ(record->getPromoteVersion(), "1.2.3");
    // The new value stays in memory. The flush leaves the key already in the file as it was, so
    // 1.2.3 comes back after the restart and not 9.9.9.
    record->setPromoteVersion("9.9.9");
    record->FlushGameData();
    record->FlushGameData();
    record = restart();
    EXPECT_EQ(record->getPromoteVersion(), "1.2.3");
}

TEST_F(QFGameDatasTest, StageListDecodingStopsAtThePieceWithoutAComma) {
    // Both arrays are indexed by patient id minus one. In the first row 3,4,5 is applied, abc has
    // no comma and ends the decoding, and 1,0,1 is never reached, so patient 1 keeps -1 and 0. An
    // unknown id such as 9 is merely skipped and 4,3,2 after it still counts. A missing or
    // non-numeric play index reads as 0, and a blank before a number is accepted.
    const struct {
        const char* text;
        int unlock[6];
        int play[6];
    } cases[] = {
        {"3,4,5;abc;1,0,1", {-1, -1, 4, -1, -1, -1}, {0, 0, 5, 0, 0, 0}},
        {"", {-1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}},
        {"2,1,0;9,9,9;4,3,2;", {-1, 1, -1, 3, -1, -1}, {0, 0, 0, 2, 0, 0}},
        {"1,2", {2, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}},
        {"6, 6,x", {-1, -1, -1, -1, -1, 6}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        startWith(std::string("    <stage_datas>") + c.text + "</stage_datas>\n");
        for (int id = 1; id <= 6; ++id) {
            EXPECT_EQ(patient(id)->getunLockIndex(), c.unlock[id - 1]) << "patient " << id;
            EXPECT_EQ(patient(id)->getplayIndex(), c.play[id - 1]) << "patient " << id;
        }
        // Without this the next pass would get the live record and never load its own text.
        resetSingletons();
    }
}

// A catalogue lost or cut short (a damaged install, a bad update package) must
// not wipe the progress of the patients it no longer lists.
TEST_F(QFGameDatasTest, ProgressOfPatientsTheCatalogueLacksSurvivesAFlush) {
    // Patient 6 is absent from each of the three catalogues below. The blank in its piece shows
    // that the text is carried over as it was read: decoding and encoding it again would give
    // 6,5,6 and fail the comparison.
    const std::string saved = "1,0,1;2,1,2;3,2,3;4,3,4;5,4,5;6, 5,6";
    const std::string full = data_test::readFile(data_test::fixture("content/Config/role.dat"));
    // The marker must match the fixture byte for byte, with patient 3 right after the first two;
    // another layout would cut the catalogue elsewhere.
    const std::size_t twoPatients = full.find("<role_info><role_id>3");
    const struct {
        const char* name;
        std::string catalogue;  // empty: no file
    } cases[] = {
        {"two patients", full.substr(0, twoPatients) + "</roles>\n"},
        {"truncated", full.substr(0, twoPatients + 20)},
        {"missing", ""},
    };
    // Each case gets its own resource root, set before the record starts because the catalogue is
    // read along with it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = writable + "res-" + c.name + "/";
        std::filesystem::create_directories(root + "Config");
        // For the missing case the Config folder exists but holds no role.dat.
        if (!c.catalogue.empty()) data_test::writeFile(root + "Config/role.dat", c.catalogue);
        engine::FileUtils::getInstance().setResourceRoot(root);
        // Loads with the short catalogue and flushes at once, the moment at which a list built
        // only from known patients would drop the others.
        startWith("    <stage_datas>" + saved + "</stage_datas>\n")->FlushGameData();
        EXPECT_NE(
            archiveText(inWritable("gdt.xml")).find("<stage_datas>" + saved + "</stage_datas>"),
            std::string::npos);

        // With the full catalogue back, the carried pieces must also decode again: patient n holds
        // unlock index n - 1 and play index n, so mixed-up patients would be noticed.
        useResources("content");
        restart();
        for (int id = 1; id <= 6; ++id) {
            EXPECT_EQ(patient(id)->getunLockIndex(), id - 1) << "patient " << id;
            EXPECT_EQ(patient(id)->getplayIndex(), id) << "patient " << id;
        }
        resetSingletons();
    }
}

TEST_F(QFGameDatasTest, StickerListDecodingSkipsUnknownIds) {
    // Id 99 is skipped and creates no entry, 0,0 locks a sticker that is open by default, and the
    // piece x ends the decoding, so sticker 8 stays locked.
    startWith("    <sign_datas>7,1;99,1;0,0;x;8,1</sign_datas>\n");
    QFGameShared* shared = QFGameShared::getInstance();
    EXPECT_EQ(shared->getSignPropInfoById(7)->isUnLock, 1);
    EXPECT_EQ(shared->getSignPropInfoById(0)->isUnLock, 0);
    EXPECT_EQ(shared->getSignPropInfoById(8)->isUnLock, 0);  // after the piece "x"
    EXPECT_EQ(shared->getSignPropInfoById(99), nullptr);
    EXPECT_EQ(shared->getSignProps().size(), 45u);
}

TEST_F(QFGameDatasTest, FinishingAStageMovesProgressForwardOnly) {
    // The unlock index becomes the larger of its old value and stage - 1, while the play index
    // follows the stage just finished and returns to 0 after stage 7. Replaying stage 2 at unlock
    // index 5 therefore leaves 5 and sets play to 2; finishing stage 7 there gives 6 and 0.
    const struct {
        int unlockBefore;
        int stage;
        int unlockAfter;
        int playAfter;
    } cases[] = {
        {-1, 1, 0, 1}, {0, 2, 1, 2}, {5, 2, 5, 2}, {5, 7, 6, 0}, {6, 7, 6, 0},
    };
    QFCuravelRoleInfo* role = QFCuravelRoleInfo::create();
    for (const auto& c : cases) {
        role->setunLockIndex(c.unlockBefore);
        role->recordFinishedStage(c.stage);
        EXPECT_EQ(role->getunLockIndex(), c.unlockAfter) << "stage " << c.stage;
        EXPECT_EQ(role->getplayIndex(), c.playAfter) << "stage " << c.stage;
    }
}

TEST(MyIntTest, KeepsAnyValueWithoutStoringItPlainly) {
    // A fixed seed makes the result repeatable, since a random word could by chance equal the
    // value.
    srand48(99);
    for (const int value : {0, 1, -1, 123456, INT_MAX, INT_MIN}) {
        MyInt counter(value);
        EXPECT_EQ(counter.getNum(), value);
        std::int32_t words[3];
        // Ties the buffer to the size of the class, so that a changed layout stops the build
        // before memcpy could read past the object.
        static_assert(sizeof(MyInt) == sizeof words);
        std::memcpy(words, &counter, sizeof words);
        if (value == 0) continue;  // a zero mask or decoy is no giveaway
        for (const std::int32_t word : words)
            EXPECT_NE(word, value);
    }
}

// The log line a crash test trusts: written only once the save has landed,
// with the stages as they stand in the file.
TEST_F(QFGameDatasTest, ASaveThatLandedIsLoggedWithItsStages) {
    QFGameDatas* record = QFGameDatas::getInstance();
    // Capturing has to begin before the flush, or the line it logs would be missed.
    captureLog();
    patient(1)->recordFinishedStage(2);
    record->FlushGameData();
    // Finishing stage 2 from -1 gives 1,2 for patient 1. The same string is looked for in the log
    // and in the file, so the two cannot drift apart.
    const std::string stages = "1,1,2;2,-1,0;3,-1,0;4,-1,0;5,-1,0;6,-1,0";
    EXPECT_TRUE(logged("record: saved stages [" + stages + "]"));
    EXPECT_NE(archiveText(inWritable("gdt.xml")).find("<stage_datas>" + stages + "</stage_datas>"),
              std::string::npos);

    // A save that cannot be written is not reported as saved.
    logLines.clear();
    // A plain file where the folder should be.
    std::ofstream(inWritable("blocker")) << "not a folder";
    // No file can be created beneath a plain file, so the flush has to fail whatever rights the
    // test runs with.
    engine::FileUtils::getInstance().setWritablePath(writable + "blocker/");
    patient(1)->recordFinishedStage(3);
    record->FlushGameData();
    // The real folder is put back before the checks, so later steps do not work on the blocked
    // path.
    engine::FileUtils::getInstance().setWritablePath(writable);
    for (const std::string& line : logLines)
        EXPECT_FALSE(line.starts_with("record: saved")) << line;
}

}  // namespace
