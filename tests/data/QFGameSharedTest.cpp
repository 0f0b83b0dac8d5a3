/*
 * Tests the lists and lookups that QFGameShared holds for the running game: patients in the
 * catalogue, patients now seated, stickers, and resource names. Some tests load the catalogue
 * through QFCatalogue, others fill the lists by hand so that the ids are known exactly. The random
 * draw works across two of these lists, picking from the catalogue and leaving out whoever is
 * seated.
 */
#include "data/QFGameShared.h"

#include <set>

#include "DataTestSupport.h"
#include "data/QFCatalogue.h"

namespace {

class QFGameSharedTest : public data_test::DataTest {
protected:
    QFGameShared* shared() { return QFGameShared::getInstance(); }

    // Ids run from 1 without gaps, and a second call appends to what is there, so clear the list
    // first to start over.
    void addPatients(int count) {
        for (int id = 1; id <= count; ++id) {
            QFCuravelRoleInfo* role = QFCuravelRoleInfo::create();
            role->role_id = id;
            shared()->getRoleInfos().pushBack(role);
        }
    }

    // Adds the entry without looking for the id in either list; the test itself has to avoid
    // seating someone twice.
    void seat(int id) {
        shared()->getCurRoleInfos().pushBack(QFCurRoleInfo::create(
            id, id, "hall_yz_" + std::to_string(id), "hall_rw_" + std::to_string(id)));
    }
};

TEST_F(QFGameSharedTest, StartsWithItsDefaults) {
    EXPECT_EQ(shared()->getCurStageIndex(), 0);
    EXPECT_TRUE(shared()->getIsShowRoleNotice());
    EXPECT_TRUE(shared()->getIsShowGuide());
    EXPECT_EQ(shared()->getRoleResPath(), "");
    EXPECT_EQ(shared()->getRoleResIndex(), 0);
}

TEST_F(QFGameSharedTest, RoleResourcePathsByIndex) {
    const char* paths[] = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    for (int i = 0; i < 6; ++i) {
        shared()->setRoleResPath(i);
        EXPECT_EQ(shared()->getRoleResPath(), paths[i]);
        EXPECT_EQ(shared()->getRoleResIndex(), i);
    }
    // An index just outside either end clears the path, so the one set for index 5 does not
    // linger.
    for (const int outside : {-1, 6}) {
        shared()->setRoleResPath(outside);
        EXPECT_EQ(shared()->getRoleResPath(), "");
    }
}

TEST_F(QFGameSharedTest, LanguageSuffixedImageNames) {
    const struct {
        int language;
        const char* name;
    } cases[] = {{0, "pt_title.png"}, {1, "pt_title_cn.png"}, {2, "pt_title.png"}};
    for (const auto& c : cases) {
        // The language lives in the save record, not in the shared object, and takes effect at the
        // next call. Only 1 adds a suffix; 2 gets the plain name.
        QFGameDatas::getInstance()->setCurLanguage(c.language);
        EXPECT_EQ(shared()->getResNameML("pt_title"), c.name) << c.language;
    }
}

TEST_F(QFGameSharedTest, DefaultStickers) {
    shared()->initGameDefaultDatas();
    const auto& signs = shared()->getSignProps();
    ASSERT_EQ(signs.size(), 45u);
    for (int id = 0; id < 45; ++id) {
        // Position equals id in this list, which is what makes the direct indexing here valid.
        EXPECT_EQ(signs[std::size_t(id)]->signId, id);
        EXPECT_EQ(signs[std::size_t(id)]->isUnLock, id <= 4 ? 1 : 0);
    }
    EXPECT_EQ(shared()->getSignPropInfoById(44), signs[44]);
    EXPECT_EQ(shared()->getSignPropInfoById(45), nullptr);
}

TEST_F(QFGameSharedTest, LookupsFindTheFirstMatchOrNothing) {
    QFCatalogue::getRoleItemInfoDatas();
    QFCatalogue::getPropBaseData();
    seat(2);
    EXPECT_EQ(shared()->getRoleInfoByID(3)->res_name, "hall_rw_three");
    EXPECT_EQ(shared()->getRoleInfoByID(9), nullptr);
    EXPECT_EQ(shared()->getCurRoleInfoByName("hall_rw_2")->roleId, 2);
    EXPECT_EQ(shared()->getCurRoleInfoByName("hall_rw_3"), nullptr);
    // Asks whether a patient may still be added, so the seated 2 gives false and the absent 3
    // gives true.
    EXPECT_FALSE(shared()->isAddCurRoleInfoData(2));
    EXPECT_TRUE(shared()->isAddCurRoleInfoData(3));
    EXPECT_EQ(shared()->getPropBaseDataByName("dj_first")->ID, 1);
    EXPECT_EQ(shared()->getPropBaseDataByName("dj_none"), nullptr);
    EXPECT_EQ(shared()->getHelpImgInfoByName("dj_first"), nullptr);
}

TEST_F(QFGameSharedTest, RandomPatientIsNeverSeatedAndNeverLoops) {
    srand48(5);
    EXPECT_EQ(shared()->getRandomRoleInfo(), nullptr) << "empty catalogue";

    addPatients(8);
    for (int id = 1; id <= 6; ++id)
        seat(id);
    // With six of eight seated a draw may come back empty-handed, hence the null check; a patient
    // that is returned must be 7 or 8.
    for (int i = 0; i < 200; ++i) {
        const QFCuravelRoleInfo* role = shared()->getRandomRoleInfo();
        if (role) {
            EXPECT_GT(role->role_id, 6);
        }
    }

    shared()->getCurRoleInfos().clear();
    for (const int id : {1, 3, 5})
        seat(id);
    std::set<int> drawn;
    // With three seated each draw has to succeed. Over 200 even draws among five free patients,
    // missing one is practically impossible, so the set must match exactly.
    for (int i = 0; i < 200; ++i) {
        const QFCuravelRoleInfo* role = shared()->getRandomRoleInfo();
        ASSERT_NE(role, nullptr);
        drawn.insert(role->role_id);
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 4, 6, 7, 8}));

    shared()->getRoleInfos().clear();
    shared()->getCurRoleInfos().clear();
    addPatients(3);
    for (int id = 1; id <= 3; ++id)
        seat(id);
    // Nobody is free, so the draw must end with null instead of searching on.
    EXPECT_EQ(shared()->getRandomRoleInfo(), nullptr) << "everyone seated";
}

}  // namespace
