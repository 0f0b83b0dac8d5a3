/*
 * Runs the hall screen on simulated game time and checks how patients arrive, sit, lose patience
 * and leave, and what follows when one is chosen or is still locked. The mini-game button and the
 * ways back are covered too. Tests open the hall through openHall(), which notes the time in
 * `built`; stepTo() counts from there, so it must come second. patients() reads the widgets on the
 * hall node while seatedCount() reads the list in QFGameShared, and the two differ while someone
 * walks in. Much of the state sits in singletons that outlive a hall, so tests set or reset the
 * switches they depend on before opening one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/QFCatalogue.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "minigames/miniGameShared.h"
#include "screens/UIHall.h"
#include "support/GameScreenFixture.h"

namespace {

class UIHallTest : public testing_support::GameScreenFixture {
protected:
    // A skip in the base SetUp() ends only that function, so the rest has to be left out by hand.
    // getRoleItemInfoDatas() is called for its effect on the shared catalogue, which must then
    // hold six patients.
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        QFCatalogue::getRoleItemInfoDatas();
        ASSERT_EQ(QFGameShared::getInstance()->getRoleInfos().size(), 6u);
    }
    // The mini-game singleton is destroyed before the fixture goes, so the next test starts with a
    // fresh one.
    void TearDown() override {
        miniGameShared::destroyInstance();
        GameScreenFixture::TearDown();
    }

    // Gives null when the current screen is not a UIHall. The time is read after execute(), so
    // zero is the moment the screen stands, and a second call restarts the count for the new hall.
    UIHall* openHall() {
        root->execute(ExecuteHall, nullptr);
        built = engine::Clock::nowMilliseconds();
        return dynamic_cast<UIHall*>(root->getCurrentScreen());
    }
    // Marks count from openHall(), not from the last mark: stepTo(6517) after stepTo(3017) moves
    // on 3.5 s. The result of stepUntil() is dropped, so running into the limit shows only in the
    // expectations that follow. Pairs such as 2983 and 3017 lie 17 ms, about one frame at 60 a
    // second, on either side of the event at 3000.
    void stepTo(std::int64_t ms) {
        driver.stepUntil([&] { return engine::Clock::nowMilliseconds() - built >= ms; }, 120.0);
    }
    engine::Node* hallBg() const { return driver.find("hall_bg"); }
    // The patients on screen (clones; the templates are hidden).
    std::vector<engine::Widget*> patients() const {
        // The name prefix alone is not enough, as hidden templates share it. The order is that of
        // the child list, and without a hall the result is empty. The cast is unchecked, so a
        // visible child with this prefix has to be a Widget.
        std::vector<engine::Widget*> out;
        if (engine::Node* bg = hallBg())
            for (engine::Node* child : bg->getChildren())
                if (child->getName().starts_with("hall_rw") && child->isVisible())
                    out.push_back(static_cast<engine::Widget*>(child));
        return out;
    }
    // A sprite is compared by frame pointer, which relies on the cache returning the same object
    // for a name; an ImageView is compared by picture name. A null node fails both casts and gives
    // false, as does a sprite whose wanted frame is not in the cache.
    static bool shows(engine::Node* node, const std::string& frame) {
        engine::SpriteFrame* wanted =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            return wanted && sprite->getSpriteFrame() == wanted;
        if (auto* image = dynamic_cast<engine::ImageView*>(node))
            return image->getPicture().getName() == frame;
        return false;
    }
    // Links a widget to its catalogue entry by name. Null means that no patient has this name.
    static const QFCuravelRoleInfo* roleOf(const std::string& resName) {
        for (QFCuravelRoleInfo* role : QFGameShared::getInstance()->getRoleInfos())
            if (role->res_name == resName) return role;
        return nullptr;
    }
    // Counts entries in the shared list, not widgets: a patient walking in is not yet in it, and
    // one walking out stays in it until it is gone.
    int seatedCount() const {
        return static_cast<int>(QFGameShared::getInstance()->getCurRoleInfos().size());
    }
    // Takes the first match in child order. Being touchable stands for being seated, because touch
    // is off on the way in and on the way out. The widget belongs to the scene, so the pointer
    // must not be kept past the patient's leaving.
    engine::Widget* seatedPatient(const std::function<bool(int roleId)>& wanted) const {
        for (engine::Widget* patient : patients())
            if (const QFCuravelRoleInfo* role = roleOf(patient->getName());
                role && patient->isTouchEnabled() && wanted(role->role_id))
                return patient;
        return nullptr;
    }

    std::int64_t built = 0;
};

// Follows the first patient on one clock. It appears at 3 s, walks for 3.5 s and sits at 6.5 s;
// the second patient appears 3 s after that.
TEST_F(UIHallTest, APatientArrivesWaitsGrowsImpatientAndLeaves) {
    QFGameDatas::getInstance()->setIsUnLockRole(true);  // no lock in the way
    ASSERT_NE(openHall(), nullptr);
    stepTo(2983);
    EXPECT_TRUE(patients().empty()) << "nobody before 3 s";
    stepTo(3017);
    ASSERT_EQ(patients().size(), 1u);
    engine::Widget* first = patients()[0];
    EXPECT_FALSE(first->isTouchEnabled()) << "not touchable while walking in";
    EXPECT_EQ(seatedCount(), 0);

    // 3 s of waiting, 3.5 s of walking and 17 ms to be past the frame. roleOf() needs the widget
    // to carry its patient's name, which is checked here.
    stepTo(6517);
    const QFCuravelRoleInfo* role = roleOf(first->getName());
    ASSERT_NE(role, nullptr) << "renamed after its patient, not " << first->getName();
    const std::string r = role->res_name;
    const int id = role->role_id;
    engine::Node* chair = driver.find("hall_yz_" + std::to_string(id));
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(first->getPosition(), chair->getPosition());
    // Which patient comes first varies, so the expected orders are worked out from the id. The two
    // splits differ on purpose of the check: patient 4 has order 40 on a chair of order 30, while
    // for the other ids patient and chair are equal.
    EXPECT_EQ(first->getLocalZOrder(), id <= 3 ? 30 : 40);
    EXPECT_EQ(chair->getLocalZOrder(), id <= 4 ? 30 : 40);
    engine::Node* figure = first->getChildByName("rw_sp");
    EXPECT_TRUE(shows(figure, r + ".png"));
    QFCurRoleInfo* record = QFGameShared::getInstance()->getCurRoleInfoByName(r);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getcurStatus(), 1);
    EXPECT_EQ(record->getyzBindName(), "hall_yz_" + std::to_string(id));
    EXPECT_TRUE(first->isTouchEnabled());

    engine::Node* bubble = first->getChildByName("image_bl_bg");
    engine::Node* icon = bubble->getChildByName("image_bl");
    // From here the marks count from sitting down at 6.5 s: the bubble by 1 s, the `_rage` picture
    // by 6 s, the `_bh` picture by 21 s and the leaving by 52 s. They show that a state has been
    // reached, not the moment it began.
    stepTo(7517);
    EXPECT_TRUE(bubble->isVisible());
    stepTo(9517);
    EXPECT_EQ(patients().size(), 2u) << "the second patient walks in 3 s after the first sat";
    stepTo(12517);
    EXPECT_TRUE(shows(figure, r + "_rage.png"));
    stepTo(27517);
    EXPECT_TRUE(shows(figure, r + "_bh.png"));
    // One arrival takes 3 s of waiting plus 3.5 s of walking, and the next begins when the patient
    // sits, so six of them need 6 x 6.5 = 39 s.
    stepTo(39017);
    EXPECT_EQ(seatedCount(), 6);
    stepTo(52800);
    EXPECT_TRUE(shows(icon, "hall_bq_bh_2.png"));
    stepTo(58517);
    EXPECT_EQ(record->getcurStatus(), 0);
    // Leaving lifts the patient by one, from 30 to 31 or from 40 to 41, while the status drops
    // from 1 to 0.
    EXPECT_EQ(first->getLocalZOrder(), id <= 3 ? 31 : 41);
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(seatedCount(), 6) << "a leaving patient still holds its seat";

    // The way out takes 3.5 s as well, from 58.5 to 62 s. The patient is gone afterwards, so
    // `first`, `record` and the nodes below it must not be used any more; the checks look it up by
    // name.
    stepTo(62017);
    EXPECT_EQ(QFGameShared::getInstance()->getCurRoleInfoByName(r), nullptr);
    EXPECT_EQ(hallBg()->getChildByName(r), nullptr);
    EXPECT_EQ(seatedCount(), 5);
    // Each of the six arrivals may come a frame early, so the 63 s spawn too.
    stepTo(62500);
    // With the room full from 39 s on, the tries at 42, 45 and so on up to 60 s add nobody. The
    // chair freed at 62 s has to wait for the try at 63 s.
    EXPECT_EQ(patients().size(), 5u) << "the spawns between 42 and 60 s found six seated";
    stepTo(63200);
    EXPECT_EQ(patients().size(), 6u) << "a newcomer walks to the freed chair";
}

// The three routes to a door, each taken as the draws fall: the upper row
// goes by "Node_up" (arrival 6.1 s after the card), the lower row by
// "Node_down" (6.0 s) or on to "Node_up_up" for door 3 (8.3 s).
TEST_F(UIHallTest, AChosenPatientWalksThroughADoorToItsStages) {
    QFGameDatas::getInstance()->setIsUnLockRole(true);
    // The test cannot choose the door, so it repeats until all three routes have turned up. Even
    // attempts take the upper row, ids 1 to 3, and odd ones the lower row, which leaves up to
    // twenty tries for the two lower routes.
    std::set<std::string> routes;
    for (int attempt = 0; attempt < 40 && routes.size() < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // The flag outlives the hall and is still true from the patient chosen in the last
        // attempt.
        QFGameShared::getInstance()->setIsShowRoleNotice(false);
        ASSERT_NE(openHall(), nullptr);
        const bool upper = attempt % 2 == 0;
        engine::Widget* patient = nullptr;
        driver.stepUntil(
            [&] {
                patient = seatedPatient([&](int id) { return (id <= 3) == upper; });
                return patient != nullptr;
            },
            60.0);
        ASSERT_NE(patient, nullptr);
        const std::string name = patient->getName();
        const QFCuravelRoleInfo* role = roleOf(name);
        // The card flies from hall_bl to a point half the patient's height above its position. The
        // two have different parents, so both points are turned into world space. This is measured
        // before the tap, which puts a node named hall_bl directly on the hall.
        const engine::Vec2 card = driver.find("hall_bl")->getParent()->convertToWorldSpace(
            driver.find("hall_bl")->getPosition());
        const engine::Vec2 target =
            patient->getParent()->convertToWorldSpace(patient->getPosition()) +
            engine::Vec2(0.0f, patient->getContentSize().height * 0.5f);
        // Flight time in seconds at 640 units a second: a distance of 320 gives 0.5 s.
        const double d = std::hypot(target.x - card.x, target.y - card.y) / 640.0;
        const int pages = played("sound_Page");

        const std::int64_t tap = engine::Clock::nowMilliseconds();
        ASSERT_TRUE(driver.tap(engine::SceneQuery::worldCentre(patient)));
        EXPECT_TRUE(QFGameShared::getInstance()->getIsShowRoleNotice());
        // Another patient, and the same one again, change nothing.
        engine::Widget* other = seatedPatient([&](int) { return true; });
        if (other && other != patient) driver.tap(engine::SceneQuery::worldCentre(other));
        driver.tap(engine::SceneQuery::worldCentre(patient));

        int door = 0;
        driver.stepUntil(
            [&] {
                // `!door` ends the scan at the first open door, and the loop after it makes sure
                // that the other two stayed shut.
                for (int n = 1; n <= 3 && !door; ++n)
                    if (shows(driver.find("hall_door_" + std::to_string(n)),
                              "hall_door_" + std::to_string(n) + "_on.png"))
                        door = n;
                return door != 0;
            },
            20.0);
        ASSERT_NE(door, 0) << "a door opens";
        for (int n = 1; n <= 3; ++n) {
            if (n == door) continue;
            EXPECT_FALSE(shows(driver.find("hall_door_" + std::to_string(n)),
                               "hall_door_" + std::to_string(n) + "_on.png"));
        }
        EXPECT_EQ(played("sound_Page"), pages + 1);
        // Role ids start at 1 and the index at 0, so patient 4 gives 3.
        EXPECT_EQ(QFGameShared::getInstance()->getRoleResIndex(), role->role_id - 1);
        ASSERT_TRUE(
            driver.stepUntil([&] { return root->getCurrentScreenId() == ExecuteSelStage; }, 5.0));
        const double arrived = (engine::Clock::nowMilliseconds() - tap) / 1000.0;
        // Only for the lower row does the door decide the route; the upper row goes the same way
        // to each door. The expected time is the card's flight plus the walk: 0.5 s of flight on
        // the upper route gives 6.6 s, with three frames (0.05 s) allowed either way.
        const std::string route = upper ? "up" : (door == 3 ? "down-up" : "down");
        const double walk = upper ? 6.1 : (door == 3 ? 8.3 : 6.0);
        EXPECT_NEAR(arrived, d + walk, 3.0 / 60.0) << route << " door " << door;
        routes.insert(route);
    }
    EXPECT_EQ(routes.size(), 3u) << "every route was walked";
}

// The first patient may or may not be the locked one, so both outcomes are accepted. The guide
// flag in QFGameShared tells them apart: it stays set until a hand has been shown, and its
// clearing carries over to the next hall.
TEST_F(UIHallTest, TheHintHandPointsOnceAtAnUnlockedSeatedPatient) {
    ASSERT_NE(openHall(), nullptr);
    // 2.5 s after the first patient sat and before the second appears at 9.5 s, hence exactly one
    // on screen.
    stepTo(9017);
    ASSERT_EQ(patients().size(), 1u);
    engine::Widget* first = patients()[0];
    engine::Node* lock = first->getChildByName("Panel_Lock");
    // A patient without a Panel_Lock counts as unlocked, just like one whose panel is hidden.
    const bool locked = lock && lock->isVisible();
    engine::Node* hand = first->getChildByName("ts_shou");
    if (locked) {
        // Never on a visible lock; the next seated patient gets it later.
        EXPECT_EQ(hand, nullptr);
        EXPECT_TRUE(QFGameShared::getInstance()->getIsShowGuide());
        return;
    }
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), 20);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(102.0f, 113.0f));
    EXPECT_FLOAT_EQ(hand->getRotation(), -18.0f);
    EXPECT_FALSE(QFGameShared::getInstance()->getIsShowGuide());

    // Once per run: a new hall shows none.
    openHall();
    // By 30 s four patients have sat down, at 6.5, 13, 19.5 and 26 s, so a second hand would have
    // had someone to point at. The search covers the whole hall, not one patient.
    stepTo(30000);
    EXPECT_EQ(engine::SceneQuery::find(hallBg(), "ts_shou"), nullptr);
}

// Tries one gem too few and then the exact price: 899 must change nothing and 900 must leave 0.
TEST_F(UIHallTest, TheLockedPatientCostsNineHundredGems) {
    for (const int purse : {899, 900}) {
        SCOPED_TRACE(purse);
        QFGameDatas* datas = QFGameDatas::getInstance();
        datas->setIsUnLockRole(false);
        // Adding the difference gives the exact purse whatever was there before. The first round
        // leaves its 899 unspent, so the second adds 1.
        datas->addGems(purse - gems());
        UIHall* hall = openHall();
        ASSERT_NE(hall, nullptr);
        engine::Widget* locked = nullptr;
        // Patient 6 can be the last of the six to sit, at about 39 s, so the limit is generous.
        driver.stepUntil(
            [&] {
                locked = seatedPatient([](int id) { return id == 6; });
                return locked != nullptr;
            },
            120.0);
        ASSERT_NE(locked, nullptr);
        engine::Node* lock = locked->getChildByName("Panel_Lock");
        ASSERT_TRUE(lock->isVisible());

        // The patient itself does not answer while locked (its touch flag stays).
        hall->onTouchEvent(locked, locked->getName(), 2);
        // getChildByName() sees only direct children, so it finds a card in flight but not the
        // hall_bl that stands deeper in the scene.
        EXPECT_EQ(hall->getChildByName("hall_bl"), nullptr) << "no card flies to a locked patient";
        const int unlocks = trackedCount("unlock_rzr");
        ASSERT_TRUE(driver.tap(engine::SceneQuery::worldCentre(lock)));
        driver.stepFrames(2);
        const bool bought = purse >= 900;
        EXPECT_EQ(gems(), bought ? 0 : purse);
        EXPECT_EQ(lock->isVisible(), !bought);
        EXPECT_EQ(trackedCount("unlock_rzr"), unlocks + (bought ? 1 : 0));
        EXPECT_EQ(datas->getIsUnLockRole(), bought);
        if (!bought) continue;
        // Bought for good, and now it can be chosen.
        ASSERT_TRUE(driver.tap(engine::SceneQuery::worldCentre(locked)));
        EXPECT_NE(hall->getChildByName("hall_bl"), nullptr) << "the card flies";
        // The new instance has to read the purchase and the balance back from the saved record.
        // `datas` points to the destroyed object from here on.
        QFGameDatas::destroyInstance();
        EXPECT_TRUE(QFGameDatas::getInstance()->getIsUnLockRole());
        EXPECT_EQ(QFGameDatas::getInstance()->getGems().getNum(), 0);
    }
}

// Checks first what the button passes on to the games, then feeds result codes straight to the
// call-back: 1 pays, -1 closes, and 7 neither pays nor counts as a loss.
TEST_F(UIHallTest, TheMiniGameButtonSetsUpTheGamesAndTheCallBackPays) {
    QFGameDatas* datas = QFGameDatas::getInstance();
    // Music and sound are set to opposite values, so a false getIsSound() can only have come from
    // the music switch.
    datas->setIsMusic(false);
    datas->setIsSound(true);
    ASSERT_NE(openHall(), nullptr);
    ASSERT_TRUE(driver.tap("btn_mini"));
    driver.stepFrames(1);
    miniGameShared* games = miniGameShared::getInstance();
    EXPECT_FALSE(games->getIsSound()) << "the hall's games follow the music switch";
    EXPECT_EQ(games->getCurLanguage(), datas->getCurLanguage());
    EXPECT_FLOAT_EQ(games->getCurGameScale(), 1.0f);
    ASSERT_NE(games->getUnlockIcon(), nullptr);
    EXPECT_TRUE(shows(games->getUnlockIcon(), "hall_zs.png"));
    EXPECT_EQ(trackedCount("click_head_mini"), 1);
    EXPECT_NE(games->getGlobalLayer(), nullptr) << "the list is open";
    games->closeMiniGames();
    EXPECT_EQ(trackedCount("mini_failed"), 1) << "the close reached the hall's call-back";
    // Back on, because each case below expects to hear bg_music again.
    datas->setIsMusic(true);

    struct Case {
        // Codes passed in this order within one opening. In {1, -1} the closing follows a win, so
        // it must not count as a failure.
        std::vector<int> results;
        bool paid;
        int failed;
    };
    UIHall* hall = dynamic_cast<UIHall*>(root->getCurrentScreen());
    for (const Case& c :
         {Case{{1}, true, 0}, Case{{-1}, false, 1}, Case{{1, -1}, true, 0}, Case{{7}, false, 0}}) {
        SCOPED_TRACE(c.results.size() == 2 ? "1 then -1" : std::to_string(c.results[0]));
        ASSERT_TRUE(driver.tap("btn_mini"));  // a new opening forgets the last win
        const int before = gems(), failed = trackedCount("mini_failed"),
                  won = trackedCount("mini_win");
        // Cleared after the press, so the sounds counted below are those that follow the
        // call-back.
        engine::AudioEngine::getInstance().clearEvents();
        for (const int result : c.results)
            hall->miniGamesCallBack(result);
        driver.stepFrames(1);
        if (c.paid) {
            EXPECT_GE(gems() - before, 1);
            EXPECT_LE(gems() - before, 3);
        } else {
            EXPECT_EQ(gems(), before);
        }
        EXPECT_EQ(trackedCount("mini_win"), won + (c.paid ? 1 : 0));
        EXPECT_EQ(trackedCount("mini_failed"), failed + c.failed);
        // Only a closing plays the click; a bare win or an unknown code does not.
        const bool closed = c.results.back() == -1;
        EXPECT_EQ(played("btn_click") > 0, closed);
        EXPECT_GT(played("bg_music"), 0) << "the music starts again";
        if (games->getGlobalLayer()) games->closeMiniGames();  // the next press opens anew
    }

    // Once a patient is chosen the button is done.
    QFGameDatas::getInstance()->setIsUnLockRole(true);
    engine::Widget* patient = nullptr;
    driver.stepUntil(
        [&] {
            patient = seatedPatient([](int) { return true; });
            return patient != nullptr;
        },
        60.0);
    ASSERT_NE(patient, nullptr);
    ASSERT_TRUE(driver.tap(engine::SceneQuery::worldCentre(patient)));
    // Emptied after the patient is chosen, so a miniGameShared line could only stem from the
    // button.
    logLines.clear();
    ASSERT_TRUE(driver.tap("btn_mini"));
    EXPECT_FALSE(loggedContaining("miniGameShared"));
}

TEST_F(UIHallTest, APatientTheRoomHasNoPlaceForIsSkippedAndTheOthersStillCome) {
    // A seventh patient in the catalogue: no template, no chair.
    QFCuravelRoleInfo* stranger = QFCuravelRoleInfo::create();
    stranger->role_id = 7;
    stranger->res_name = "hall_rw_stranger";
    auto& catalogue = QFGameShared::getInstance()->getRoleInfos();
    // Keeps the entry alive across clear(), which drops the catalogue's own hold on it.
    // `catalogue` is a reference, so these edits reach the list the hall reads.
    engine::RefPtr<QFCuravelRoleInfo> first(catalogue[0]);
    catalogue.clear();
    catalogue.pushBack(stranger);
    ASSERT_NE(openHall(), nullptr);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return loggedContaining("UIHall: no template or chair for patient 7"); }, 5.0));
    EXPECT_EQ(hallBg()->getChildByName("hall_rw_stranger"), nullptr);
    // The real patient joins only after the stranger was skipped, so its sitting down proves that
    // the arrivals did not stop at the failure.
    catalogue.pushBack(first.get());
    EXPECT_TRUE(driver.stepUntil([&] { return seatedCount() == 1; }, 30.0)) << "the arrivals go on";
}

// One round uses the key and the other the button. Each opens its own hall, since the round before
// ended on the title.
TEST_F(UIHallTest, BackGoesToTheTitleScreen) {
    for (const bool key : {true, false}) {
        ASSERT_NE(openHall(), nullptr);
        logLines.clear();
        if (key)
            driver.pressBack();
        else
            ASSERT_TRUE(driver.tap("btn_back"));
        driver.stepFrames(1);
        EXPECT_EQ(root->getCurrentScreenId(), ExecuteHead) << key;
    }
}

}  // namespace
