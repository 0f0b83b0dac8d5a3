/*
 * Loads the built content pack through the game's own catalogue readers and checks that its tables
 * agree with one another. The fixture points the file utilities at the pack, and the tests then
 * fill the shared game object through QFCatalogue and read it back through shared(). Role data has
 * to be loaded first, because the role list drives the later loops over stages and notice texts.
 */
#include <set>

#include "DataTestSupport.h"
#include "data/QFCatalogue.h"
#include "framework/StringTable.h"
#include "framework/ToolHelper.h"

namespace {

// The content pack the build compiles next to the binaries.
const std::string kPack = std::string(DOCTOR_BIN_DIR) + "/../content";

class ShippedContentTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // One file stands for the whole pack. GTEST_SKIP returns from SetUp here, so the resource
        // root stays untouched and the test body does not run, though TearDown still does.
        if (!std::filesystem::exists(kPack + "/Config/role.dat"))
            GTEST_SKIP() << "the content pack is not built in " << kPack
                         << " (build the content target first)";
        engine::FileUtils::getInstance().setResourceRoot(kPack);
        engine::FileUtils::getInstance().addSearchPath("Config");
    }

    void TearDown() override {
        StringTable::destroyInstance();
        DataTest::TearDown();
    }

    QFGameShared* shared() { return QFGameShared::getInstance(); }
};

TEST_F(ShippedContentTest, SixPatientsTheInstrumentsAndEveryHelpListLoad) {
    QFCatalogue::getRoleItemInfoDatas();
    const auto& roles = shared()->getRoleInfos();
    ASSERT_EQ(roles.size(), 6u);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // Ids count from 1 in list order, which is why role_id - 1 serves as the index given to
        // setRoleResPath below.
        EXPECT_EQ(roles[i]->role_id, static_cast<int>(i) + 1);
        EXPECT_TRUE(roles[i]->res_name.starts_with("hall_rw")) << roles[i]->res_name;
    }

    QFCatalogue::getPropBaseData();
    std::set<std::string> instruments;
    for (const QFPropBaseData* prop : shared()->getPropBaseDatas())
        instruments.insert(prop->EN_Name);
    EXPECT_EQ(shared()->getPropBaseDatas().size(), 27u);
    // The set drops duplicates, so 27 rows giving 27 names proves that none repeats.
    EXPECT_EQ(instruments.size(), 27u) << "every instrument has its own name";
    EXPECT_EQ(instruments.count(""), 0u);

    // Capturing starts after the catalogue loads, so only lines logged by the stage loads count.
    captureLog();
    for (const QFCuravelRoleInfo* role : roles) {
        shared()->setRoleResPath(role->role_id - 1);
        for (int stage = 1; stage <= 7; ++stage) {
            SCOPED_TRACE(shared()->getRoleResPath() + " stage " + std::to_string(stage));
            shared()->setCurStageIndex(stage);
            rapidjson::Document document;
            const std::string name = engine::formatString(
                "Config/Prop_%s_%d.json", shared()->getRoleResPath().c_str(), stage);
            ASSERT_TRUE(ToolHelper::readJsonFile(name, document));
            EXPECT_TRUE(document.IsArray());
            // The call takes no arguments: patient and stage come from the shared state set above.
            QFCatalogue::getHelpImage();
            for (const QFPropHelpImg* help : shared()->getHelpImgs())
                EXPECT_EQ(instruments.count(help->prop_name), 1u) << help->prop_name;
        }
    }
    // The front() call is evaluated only when the expectation fails, so an empty list is never
    // read.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ShippedContentTest, EveryPatientHasItsNoticeTextInBothLanguages) {
    QFCatalogue::getRoleItemInfoDatas();
    for (const int language : {0, 1}) {
        QFGameDatas::getInstance()->setCurLanguage(language);
        StringTable* table = StringTable::getInstance();
        EXPECT_NE(table->getRC("font_black28_1"), "") << language;
        for (const QFCuravelRoleInfo* role : shared()->getRoleInfos())
            EXPECT_NE(table->getRC("role_" + role->res_name), "")
                << role->res_name << " " << language;
    }
}

}  // namespace
