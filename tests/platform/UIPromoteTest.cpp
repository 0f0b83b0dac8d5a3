/*
 * Tests the list of promoted apps, which pays gems for an app found on the device and opens the
 * store for one that is not. A test writes its own table to a temporary folder, loads it through
 * PublicData and then opens the list, in that order, since the rows are built from the loaded
 * data. Rows arrive one after another as their cards land, so time has to be stepped before they
 * are counted or pressed. Payment is followed through gems, tracked counts, the stored flag for
 * the app and the saved progress.
 */
#include "platform/UIPromote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/PublicData.h"
#include "engine/device/OpenUrl.h"
#include "engine/ui/ListView.h"
#include "services/TempDir.h"
#include "support/GameScreenFixture.h"

namespace {

constexpr char kInstalled[] = "com.test.installed";

// One promoted app of the table; `icon` is Base64 of zlib data.
struct Entry {
    // Written as both the English and the Chinese name, so rows can be looked up by it in either
    // language.
    std::string name;
    std::string package;
    int order;
    std::string icon;
};

// The free-gems list over a table of awkward entries, with one of the apps
// installed on the device.
class UIPromoteTest : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        // The old host has to be gone before a new one is built on the same bridge. Plain
        // assignment would construct the new one first and destroy the old one after it.
        host.reset();
        HostSettings settings;
        settings.installedApps = {kInstalled};
        // The package id given here is the game's own; the "Self" entry below repeats it in
        // capitals.
        host = std::make_unique<DesktopHost>(
            engine::HostBridge::getInstance(),
            DesktopHost::Config{writable, gallery, settings, "com.quillfen.doctor", "1.0.0"});
        goodIcon = shippedIcon();
    }
    // The table lives in a singleton, so it is dropped here to keep it from the next test.
    void TearDown() override {
        PublicData::destroyInstance();
        GameScreenFixture::TearDown();
    }

    // An icon the game ships, as it is stored in the table.
    static std::string shippedIcon() {
        std::ifstream in(pack() + "/Config/Promote_Data.json");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The 9 skips the characters of "Icon": " up to the first one of the value, so the search
        // depends on the single space after the colon. Base64 contains no quote, so the next quote
        // ends the value.
        const std::size_t at = text.find("\"Icon\": \"") + 9;
        return text.substr(at, text.find('"', at) - at);
    }

    // Builds the JSON by hand with ids counted from 1. Names and packages go in unescaped, so they
    // must not contain quotes or backslashes. An empty list gives "[]".
    void useTable(const std::vector<Entry>& entries) {
        std::string json = "[";
        int id = 0;
        for (const Entry& e : entries) {
            // id is still 0 for the first entry, which therefore gets no comma before it.
            json += id ? "," : "";
            ++id;
            json += "{\"ID\": " + std::to_string(id) + ", \"Icon\": \"" + e.icon +
                    "\", \"Name_EN\": \"" + e.name + "\", \"Name_CN\": \"" + e.name +
                    "\", \"New_GemNumber\": 20, \"GemNumber\": "
                    "20, \"Android\": \"" +
                    e.package + "\", \"Android_Order\": " + std::to_string(e.order) + "}";
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before initData() reads it.
        std::ofstream(tables.path() / "Promote_Data.json") << json << "]";
        engine::FileUtils::getInstance().addSearchPath(tables.path().string(), true);
        PublicData::getInstance()->initData();
    }
    UIPromote* open() {
        UIPromote* promote = UIPromote::create();
        EXPECT_NE(promote, nullptr);
        screen->addChild(promote);
        promote->createInAnimate({550.0f, 380.0f}, [this] { ++closed; });
        return promote;
    }
    // Names in list order, duplicates included. Without a list on screen the result is empty, so
    // this can be called at any time.
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        for (const auto* list : {driver.find<engine::ListView>("List_View")})
            if (list)
                for (engine::Widget* row : list->getItems())
                    names.push_back(row->getName());
        return names;
    }
    // Gives the button of the first row with that name, or null if no row has it. The list must be
    // open, since it is used without a check.
    engine::Widget* getButton(const std::string& row) const {
        for (engine::Widget* item : driver.find<engine::ListView>("List_View")->getItems())
            if (item->getName() == row)
                for (engine::Node* child : item->getChildren())
                    if (child->getName() == "Button_Get")
                        return dynamic_cast<engine::Widget*>(child);
        return nullptr;
    }

    services_tests::TempDir tables;
    std::string goodIcon;
    int closed = 0;
};

TEST_F(UIPromoteTest, RowsComeForAppsThatCanEarnGemsOneAfterAnother) {
    // The paid flag is kept under the app's name and has to be set before the list is opened.
    QFGameDatas::getInstance()->setAppInstallStutas("Paid", true);
    // Twelve entries, six rows. The game itself is left out even though its id differs in case, as
    // are "null", an empty package and an app already paid. The last two have ordinary packages
    // and good icons, so it is their names that keep them out. A broken or empty icon does not
    // cost an entry its row, and neither does a repeated name and package.
    useTable({
        {"Self", "COM.QUILLFEN.DOCTOR", 1, goodIcon},
        {"Nothing", "null", 1, goodIcon},
        {"Empty", "", 1, goodIcon},
        {"Paid", "com.test.paid", 1, goodIcon},
        {"Installed", kInstalled, 1, goodIcon},
        {"Store", "com.test.store", 2, goodIcon},
        {"Older", "com.test.older", 3, goodIcon},
        {"BadIcon", "com.test.bad", 4, "%%%not base64"},
        {"Twice", kInstalled, 5, ""},
        {"Twice", kInstalled, 6, ""},
        {"gems", "com.test.gems", 7, goodIcon},
        {"Panel_Lock_dj_zhen", "com.test.lock", 8, goodIcon},
    });
    open();
    EXPECT_EQ(rows(), std::vector<std::string>{"Installed"});  // the first row at once
    driver.stepSeconds(1.05);
    EXPECT_EQ(rows().size(), 1u);
    driver.stepSeconds(0.1);  // the card has landed: the second row
    EXPECT_EQ(rows().size(), 2u);
    driver.stepSeconds(2.0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Installed", "Store", "Older", "BadIcon", "Twice",
                                                "Twice"}));
    EXPECT_EQ(driver.find("Panel_Item"), nullptr);  // the template went at the table's end
}

TEST_F(UIPromoteTest, GetPaysAnInstalledAppOnceAndOpensTheStoreOtherwise) {
    useTable({{"Installed", kInstalled, 1, goodIcon},
              {"Store", "com.test.store", 2, goodIcon},
              {"Again", kInstalled, 3, goodIcon}});
    open();
    driver.stepSeconds(2.0);
    ASSERT_EQ(rows().size(), 3u);
    ASSERT_TRUE(driver.tap(driver.worldCentre(getButton("Installed"))));
    ASSERT_TRUE(driver.tap(driver.worldCentre(getButton("Installed"))));  // touch is off now
    driver.stepSeconds(0.5);
    // One payment is worth 20, so 40 here would mean that the second press had paid again.
    EXPECT_EQ(gems(), 20);
    EXPECT_EQ(trackedCount("more_game_g"), 1);
    EXPECT_EQ(played("sound_effect1"), 1);
    EXPECT_TRUE(QFGameDatas::getInstance()->getAppInstallStutas("Installed"));

    ASSERT_TRUE(driver.tap(driver.worldCentre(getButton("Store"))));
    // The list holds just the store app's page, which also shows that the presses on the installed
    // app opened nothing.
    EXPECT_EQ(engine::OpenUrl::getOpenedUrls(),
              std::vector<std::string>{"market://details?id=com.test.store"});
    EXPECT_EQ(trackedCount("more_game_i"), 1);
    driver.stepSeconds(3.5);
    // Still 20: opening the store page pays nothing, and the earlier reward has reached the saved
    // progress.
    EXPECT_EQ(savedGems(), 20);
}

TEST_F(UIPromoteTest, AnInstalledAppIsPaidOnceAcrossTwoLists) {
    useTable({{"Installed", kInstalled, 1, goodIcon}});
    open();
    driver.stepSeconds(2.0);
    engine::Widget* first = getButton("Installed");
    // Made while the app is still unpaid, so this list has a row for it too. The check for an
    // earlier payment must therefore happen at the press, not only when the rows are built.
    UIPromote* second = UIPromote::create();  // built before the first paid
    screen->addChild(second);
    driver.stepSeconds(0.1);
    ASSERT_TRUE(driver.tap(driver.worldCentre(first)));
    // Searches below the second list, as a plain search by name could find the first one. The
    // press goes straight to the handler, so it does not matter which list lies on top.
    for (engine::Widget* row :
         dynamic_cast<engine::ListView*>(driver.find(second, "List_View"))->getItems())
        for (engine::Node* child : row->getChildren())
            if (child->getName() == "Button_Get")
                second->onTouchEvent(dynamic_cast<engine::Widget*>(child), "Button_Get", 2);
    driver.stepSeconds(3.5);
    EXPECT_EQ(gems(), 20);
    EXPECT_EQ(trackedCount("more_game_g"), 1);
}

TEST_F(UIPromoteTest, AnEmptyTableOpensAndClosesOnce) {
    useTable({});
    open();
    driver.stepSeconds(2.0);
    EXPECT_TRUE(rows().empty());
    driver.pressBack();
    // The list is already closing here; a second close would raise closed to 2, and a key let
    // through would be counted by the screen.
    driver.pressBack();  // during the close-out
    driver.stepSeconds(0.6);
    EXPECT_EQ(driver.find("Img_Kuang"), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screen->backKeys, 0);  // the list took both keys while it was up
}

}  // namespace
