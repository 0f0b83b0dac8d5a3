/*
 * Exercises the loaders that read patients from XML and instruments and help pictures from JSON. A
 * test picks a resource root, calls a static loader and then inspects the lists in QFGameShared,
 * where the results end up. The two formats differ on failure, and the tests pin this: a patient
 * file that cannot be used leaves the previous list in place, while an unusable instrument file
 * empties its list. Fixtures supply the ordinary content, and damaged or extreme input is mostly
 * generated on the spot.
 */
#include "data/QFCatalogue.h"

#include <climits>
#include <filesystem>

#include "DataTestSupport.h"
#include "framework/ToolHelper.h"

namespace {

using data_test::writeFile;

class QFCatalogueTest : public data_test::DataTest {
protected:
    QFGameShared* shared() { return QFGameShared::getInstance(); }

    // A resource root of generated files, for inputs no fixture should hold.
    void useGenerated(const std::string& name, const std::string& bytes) {
        const std::string root = writable + "res/";
        // Only Config is created, so the name passed in has to lie directly inside it. The root
        // sits below the writable folder, so TearDown deletes it as well.
        std::filesystem::create_directories(root + "Config");
        writeFile(root + name, bytes);
        engine::FileUtils::getInstance().setResourceRoot(root);
    }
};

TEST_F(QFCatalogueTest, PatientsLoadInFileOrder) {
    QFCatalogue::getRoleItemInfoDatas();
    const auto& roles = shared()->getRoleInfos();
    ASSERT_EQ(roles.size(), 6u);
    for (std::size_t i = 0; i < roles.size(); ++i)
        EXPECT_EQ(roles[i]->role_id, int(i) + 1);
    EXPECT_EQ(roles[0]->res_name, "hall_rw_one");
    EXPECT_EQ(roles[0]->info, "First");
    // Escaped UTF-8 bytes keep the comparison independent of how this source is encoded.
    EXPECT_EQ(roles[0]->info_cn, "\xE4\xB8\x80");
}

TEST_F(QFCatalogueTest, OddPatientEntriesKeepTheirDefaults) {
    useResources("odd");
    QFCatalogue::getRoleItemInfoDatas();
    const auto& roles = shared()->getRoleInfos();
    ASSERT_EQ(roles.size(), 3u);  // the <note> child is no patient
    EXPECT_EQ(roles[0]->role_id, 0);
    // An entry without an id stays in the list with its defaults instead of being dropped, so the
    // later entries keep their positions.
    EXPECT_EQ(roles[0]->getunLockIndex(), -1);
    EXPECT_EQ(roles[0]->res_name, "hall_rw_noid");
    EXPECT_EQ(roles[1]->role_id, 0);  // empty element
    EXPECT_EQ(roles[1]->info, "empty id");
    EXPECT_EQ(roles[1]->info_cn, "");
    EXPECT_EQ(roles[2]->role_id, 7);
    EXPECT_EQ(roles[2]->res_name, "hall_rw_seven");
}

TEST_F(QFCatalogueTest, ReloadsReplaceAndBrokenFilesKeepTheList) {
    QFCatalogue::getRoleItemInfoDatas();
    QFCatalogue::getRoleItemInfoDatas();
    // A loader that appended would give 12 here.
    EXPECT_EQ(shared()->getRoleInfos().size(), 6u);
    // Neither root yields a usable patient file, so the six entries from the good load must
    // survive both attempts.
    for (const char* root : {"broken", "odd/missing"}) {
        useResources(root);
        QFCatalogue::getRoleItemInfoDatas();
        EXPECT_EQ(shared()->getRoleInfos().size(), 6u) << root;
    }
}

TEST_F(QFCatalogueTest, InstrumentFieldsAndDefaults) {
    QFCatalogue::getPropBaseData();
    // This is a reference to the live list, so the size check after the reload at the end sees the
    // new content without fetching it again.
    const auto& props = shared()->getPropBaseDatas();
    ASSERT_EQ(props.size(), 5u);

    const QFPropBaseData* first = props[0];
    EXPECT_EQ(first->ID, 1);
    EXPECT_EQ(first->EN_Name, "dj_first");
    EXPECT_EQ(first->is_tear, 1);
    EXPECT_EQ(first->Animate_Name, "Animate_first.csb");
    EXPECT_EQ(first->Animate_Start, 2);
    EXPECT_EQ(first->Animate_End, 9);
    EXPECT_EQ(first->Animate_Loop, 1);
    EXPECT_EQ(first->Animate_Point, engine::Vec2(3, 4));
    EXPECT_EQ(first->Anchor_Point, engine::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(first->Scale_Max, 0.8f);
    EXPECT_FLOAT_EQ(first->Scale_Min, 0.7f);
    EXPECT_EQ(first->Sound_Name, "sound_first");

    const QFPropBaseData* sparse = props[1];
    EXPECT_EQ(sparse->Sound_Name, "");
    EXPECT_EQ(sparse->Scale_Max, 0.0f);
    EXPECT_EQ(sparse->Animate_Point, engine::Vec2(12.5f, -40));
    EXPECT_EQ(sparse->Anchor_Point, engine::Vec2(12.5f, -40));  // parsed last for the record

    // Each field falls back to its default separately when its JSON value has the wrong type; the
    // record itself stays.
    const QFPropBaseData* wrongTypes = props[2];
    EXPECT_EQ(wrongTypes->ID, 0);
    EXPECT_EQ(wrongTypes->EN_Name, "");
    EXPECT_EQ(wrongTypes->is_tear, 0);
    EXPECT_EQ(wrongTypes->Scale_Max, 0.0f);
    EXPECT_EQ(wrongTypes->Sound_Name, "");
    EXPECT_EQ(wrongTypes->Animate_Point, engine::Vec2(0, 0));

    // The misplaced array still takes up a record, which keeps dj_last at index 4.
    EXPECT_EQ(props[3]->EN_Name, "");  // an array where an object belongs
    EXPECT_EQ(props[4]->Anchor_Point, engine::Vec2(1, 2));
    EXPECT_FLOAT_EQ(props[4]->Scale_Max, 1.0f);

    // The element pointers taken above belong to the first load, so nothing below uses them.
    QFCatalogue::getPropBaseData();
    EXPECT_EQ(props.size(), 5u);
    EXPECT_EQ(shared()->getPropBaseDataByName("dj_last"), props[4]);
}

TEST_F(QFCatalogueTest, HelpListFollowsThePatientAndStage) {
    // Patient and stage have to be set before the call because they select the file: patient 1
    // with stage 3 makes the loader look for Config/Prop_cs_3.json.
    shared()->setRoleResPath(1);
    shared()->setCurStageIndex(2);
    QFCatalogue::getHelpImage();
    ASSERT_EQ(shared()->getHelpImgs().size(), 2u);
    const QFPropHelpImg* help = shared()->getHelpImgInfoByName("dj_last");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->id, 2);
    EXPECT_EQ(help->help_name, "help_last");

    captureLog();
    shared()->setCurStageIndex(3);
    QFCatalogue::getHelpImage();
    EXPECT_TRUE(shared()->getHelpImgs().empty());
    EXPECT_TRUE(logged("Json file is not find [Config/Prop_cs_3.json]"));
}

TEST_F(QFCatalogueTest, MissingInstrumentFileLogsAndEmptiesTheList) {
    // A good load first gives the list something to lose; otherwise the check for an empty list
    // would prove nothing.
    QFCatalogue::getPropBaseData();
    useResources("odd");
    captureLog();
    QFCatalogue::getPropBaseData();
    EXPECT_TRUE(shared()->getPropBaseDatas().empty());
    EXPECT_TRUE(logged("Json file is not find [Config/Data_Prop.json]"));

    rapidjson::Document untouched;
    // A new document is null, so making it an object gives a state that shows whether the failed
    // read touched it.
    untouched.SetObject();
    EXPECT_FALSE(ToolHelper::readJsonFile("Config/Nothing.json", untouched));
    EXPECT_TRUE(untouched.IsObject());
}

TEST_F(QFCatalogueTest, BadJsonGivesAnEmptyList) {
    // Two of the texts carry ID 1 inside unusable JSON, so a record taken from them would fail the
    // ID check in the loop. The text with 100000 nested arrays is there for its depth, which could
    // exhaust the stack of a recursive parser. The last text is a valid array whose elements are
    // mostly no objects.
    const std::string cases[] = {
        "",
        "{\"ID\": 1}",
        "[{\"ID\": 1},",
        "[]",
        std::string(100000, '[') + std::string(100000, ']'),
        "[\"text\", 12, null, {\"Animate_Point\": \"1e999,nan\", \"Scale_Min\": 1e300}]",
    };
    for (const std::string& text : cases) {
        // Cutting the text keeps failure messages short, as one case is 200000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        useGenerated("Config/Data_Prop.json", text);
        QFCatalogue::getPropBaseData();
        for (const QFPropBaseData* prop : shared()->getPropBaseDatas())
            EXPECT_EQ(prop->ID, 0);
    }
    // The string, the number, the null and the object each produce a record, and nothing is left
    // over from the earlier cases.
    EXPECT_EQ(shared()->getPropBaseDatas().size(), 4u);  // the last case's four elements
}

// A content file that cannot be used says so once, with its name and why;
// the hall would otherwise seat nobody without a clue.
TEST_F(QFCatalogueTest, ContentFilesThatFailToLoadAreLoggedOnce) {
    const std::string roles = data_test::readFile(data_test::fixture("content/Config/role.dat"));
    // The explicit length of 18 is needed because the data contains zero bytes; without it the
    // string would end after the first 8.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
    const struct {
        const char* file;
        const char* bytes;  // none: no file
        std::size_t length;
        // A plain function pointer takes the static loaders directly and also a lambda without
        // captures, which PublicData needs because initData is called on an instance.
        void (*load)();
    } cases[] = {
        {"Config/role.dat", nullptr, 0, QFCatalogue::getRoleItemInfoDatas},
        {"Config/role.dat", binary.data(), binary.size(), QFCatalogue::getRoleItemInfoDatas},
        {"Config/role.dat", roles.data(), roles.size() / 2, QFCatalogue::getRoleItemInfoDatas},
        {"Config/role.dat", "", 0, QFCatalogue::getRoleItemInfoDatas},
        {"Config/role.dat", "plain words", 11, QFCatalogue::getRoleItemInfoDatas},
        {"Config/Data_Prop.json", "[{\"ID\": 1},", 12, QFCatalogue::getPropBaseData},
        {"Config/Data_Prop.json", binary.data(), binary.size(), QFCatalogue::getPropBaseData},
        {"Config/Data_Prop.json", "{\"ID\": 1}", 9, QFCatalogue::getPropBaseData},
        {"Config/Promote_Data.json", "[{\"ID\": 1,}]", 12,
         [] { PublicData::getInstance()->initData(); }},
    };
    captureLog();
    for (const auto& c : cases) {
        const std::string bytes = c.bytes ? std::string(c.bytes, c.length) : std::string();
        SCOPED_TRACE(std::string(c.file) +
                     (c.bytes ? " holding " + bytes.substr(0, 20) : " missing"));
        useResources("content");
        // Six good patients are loaded before each case, so the check further down can tell a kept
        // list from one that was never filled.
        QFCatalogue::getRoleItemInfoDatas();
        // Removes the file the previous case generated, which would otherwise still be found.
        std::filesystem::remove_all(writable + "res/");
        useGenerated("Config/unrelated", "");  // a resource root without the file
        // A null pointer leaves the file absent, while the row with an empty text and length 0
        // writes an empty file; both must be reported.
        if (c.bytes) useGenerated(c.file, bytes);
        // Forgets what the preparation logged, so only the load under test is counted.
        logLines.clear();
        c.load();

        const std::string prefix = std::string("Content file not loaded [") + c.file + "]: ";
        std::vector<std::string> lines;
        for (const std::string& line : logLines)
            if (line.find(c.file) != std::string::npos) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(logLines);
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_GT(lines[0].size(), prefix.size()) << "no reason given";
        EXPECT_EQ(shared()->getRoleInfos().size(), 6u);  // kept when the file fails
        // No row contains a usable JSON list, so both of these stay empty throughout.
        EXPECT_TRUE(shared()->getPropBaseDatas().empty());
        EXPECT_TRUE(PublicData::getInstance()->getData().empty());
    }
}

// Numbers that would turn into infinite transforms or wrapped ids read as the
// field's default.
TEST_F(QFCatalogueTest, NonFiniteAndOutOfRangeNumbersReadAsTheDefault) {
    // Each component falls back alone. "3,-inf" gives (3, 0), and the anchor "1e50,2" gives (0.5,
    // 2), because 1e50 does not fit a float and the anchor's default is 0.5 on both axes. The last
    // row stays below the float limit of about 3.4e38 and must be kept unchanged.
    const struct {
        const char* animate;  // Animate_Point text
        const char* anchor;   // Anchor_Point text, or none
        const char* scale;    // Scale_Max number
        engine::Vec2 animateAfter;
        engine::Vec2 anchorAfter;
        float scaleAfter;
    } props[] = {
        {"nan,inf", "1e50,2", "1e50", {0, 0}, {0.5f, 2}, 0},
        {"3,-inf", nullptr, "-1e300", {3, 0}, {3, 0}, 0},  // the anchor takes the last parsed
        {"1.5,2.5", "INF,NAN", "2.5", {1.5f, 2.5f}, {0.5f, 0.5f}, 2.5f},
        {"1e38,-1e38", "0,1", "3e38", {1e38f, -1e38f}, {0, 1}, 3e38f},
    };
    std::string json = "[";
    // The text starts as a single bracket, so a size above 1 means that an object is already there
    // and a comma is due.
    for (const auto& p : props)
        json += std::string(json.size() > 1 ? "," : "") + "{\"Animate_Point\": \"" + p.animate +
                "\", " + (p.anchor ? std::string("\"Anchor_Point\": \"") + p.anchor + "\", " : "") +
                "\"Scale_Max\": " + p.scale + "}";
    useGenerated("Config/Data_Prop.json", json + "]");
    QFCatalogue::getPropBaseData();
    ASSERT_EQ(shared()->getPropBaseDatas().size(), std::size(props));
    for (std::size_t i = 0; i < std::size(props); ++i) {
        SCOPED_TRACE(props[i].animate);
        const QFPropBaseData* prop = shared()->getPropBaseDatas()[i];
        EXPECT_EQ(prop->Animate_Point, props[i].animateAfter);
        EXPECT_EQ(prop->Anchor_Point, props[i].anchorAfter);
        EXPECT_EQ(prop->Scale_Max, props[i].scaleAfter);
    }

    // The limits of int are read exactly, and anything beyond them becomes 0. Cut to 32 bits,
    // 99999999999 would turn into the plausible id 1215752191; the longest number does not fit 64
    // bits either.
    const struct {
        const char* text;
        int id;
    } ids[] = {
        {"99999999999", 0},      {"-99999999999", 0},      {"99999999999999999999999", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"42", 42},
    };
    std::string xml = "<roles>";
    for (const auto& c : ids)
        xml += std::string("<role_info><role_id>") + c.text + "</role_id></role_info>";
    useGenerated("Config/role.dat", xml + "</roles>");
    QFCatalogue::getRoleItemInfoDatas();
    ASSERT_EQ(shared()->getRoleInfos().size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(shared()->getRoleInfos()[i]->role_id, ids[i].id) << ids[i].text;
}

}  // namespace
