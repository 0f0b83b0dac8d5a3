/*
 * Plays the fishing game through the real scene: a case opens it from the mini-game list, casts
 * with a tap and follows the hook through its states, from swinging to going down, pausing on a
 * catch, coming back and swinging again. Most cases first write their own fish kinds to a data
 * file placed ahead of the shipped one, or none at all when only the hook matters, and then open
 * the game. Fish are often moved by hand into or out of the line's path, so that a catch does not
 * depend on chance. The remaining cases check the shipped data, the drawing, the bubbles and whole
 * games played by a bot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bots/FishingBot.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSnow.h"
#include "engine/resources/SpriteFrameCache.h"
#include "minigames/mgDatas.h"
#include "minigames/miniFishObj.h"
#include "minigames/miniGameFishing.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::FishingBot;
using minigame_test::MiniGameFixture;

// One "fish_group" of the layout data.
struct Kind {
    const char* picture;  // "fish1" → "mini_fs_fish1_n_0.png" and "…_c_0.png"
    int posY;
    // The interval, show time and speed are text so that they reach the file exactly as written,
    // such as a speed of "0.5", which the reader cuts down to 0.
    const char* addIntval;
    const char* showTime;
    int score;
    const char* speed;
    // With 0 the fish swims across and needs a speed of at least 1; with 1 it shows up in place
    // and may have speed 0.
    int moveType;
};

class MiniGameFishingTest : public MiniGameFixture {
protected:
    // The game reads these kinds instead of the shipped ones.
    void useKinds(const std::vector<Kind>& kinds) {
        // An empty list still writes a valid file, with a fishing element that holds no kinds: the
        // sea then stays without fish and nothing stops the hook.
        const std::string folder = writable + "fishdata/";
        std::filesystem::create_directories(folder + "MiniGames");
        std::ofstream out(folder + kMiniGameDataFile);
        out << "<mg_datas><fishing>";
        for (const Kind& k : kinds)
            out << "<fish_group><level>1</level><pos_y>" << k.posY << "</pos_y><add_intval>"
                << k.addIntval << "</add_intval><show_time>" << k.showTime << "</show_time><score>"
                << k.score << "</score><speed>" << k.speed << "</speed><move_type>" << k.moveType
                << "</move_type><nml_img>mini_fs_" << k.picture
                << "_n_0.png</nml_img><cap_img>mini_fs_" << k.picture
                << "_c_0.png</cap_img></fish_group>";
        out << "</fishing></mg_datas>";
        // Closed before the path is added, so that the whole text is on disk by the time the game
        // reads it.
        out.close();
        engine::FileUtils::getInstance().addSearchPath(folder, true);
    }
    // Seeds the generator, then opens the fishing game from the list, up to
    // the start of play.
    void open(long seed) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_6"));
        driver.stepSeconds(0.35);
        ASSERT_NE(fishing(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return fishing()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    miniGameFishing* fishing() const { return driver.find<miniGameFishing>("miniGameFishing"); }
    void cast() {
        // The place of the tap does not aim the hook. The line goes where the swing points at that
        // moment, so one fixed point serves every cast.
        const engine::Vec2 at{320.0f, 300.0f};
        ASSERT_TRUE(driver.touchDown(at));
        ASSERT_TRUE(driver.touchUp(at));
    }
    // Where the hook's centre is, in the sea layer.
    engine::Vec2 hookCentre() const {
        const engine::Rect hook = fishing()->getHookRealBoundary();
        return {hook.getMidX(), hook.getMidY()};
    }
    // Null while the sea is empty, so the cases wait for a fish before they use the result.
    miniFishObj* firstFish() const {
        return fishing()->getFishes().empty() ? nullptr : fishing()->getFishes()[0];
    }
};

// A lone fish that shows up in place and stays a few seconds, for hooking.
const Kind kSitter{"fish2", 300, "100", "0", 20, "0", 1};

TEST_F(MiniGameFishingTest, TheHookSwingsBetweenItsLimitsAndCastsOnlyFromTheSwing) {
    useKinds({});
    open(31);
    miniGameFishing* game = fishing();
    EXPECT_EQ(game->getHookState(), miniGameFishing::Swinging);
    float lowest = 0.0f, highest = 0.0f, previous = game->getSwingAngle();
    float fastest = 0.0f;
    // 180 frames are 3 s, in which the hook turns 210 degrees. A full swing from -50 to 50 and
    // back is 200, so both limits are met wherever it starts.
    for (int frame = 0; frame < 180; ++frame) {
        driver.stepFrames(1);
        const float angle = game->getSwingAngle();
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        fastest = std::max(fastest, std::abs(angle - previous));
        previous = angle;
    }
    EXPECT_FLOAT_EQ(highest, 50.0f);
    EXPECT_FLOAT_EQ(lowest, -50.0f);
    // The largest step is compared, because a frame in which the hook turns round at a limit can
    // show a smaller change.
    EXPECT_NEAR(fastest, 70.0f / 60.0f, 1e-3f) << "70 degrees a second";
    EXPECT_FLOAT_EQ(game->getHookPivot()->getRotation(), game->getSwingAngle());

    const int moves = played("mini_se_move");
    const float angle = game->getSwingAngle();
    cast();
    EXPECT_EQ(game->getHookState(), miniGameFishing::GoingDown);
    EXPECT_EQ(played("mini_se_move"), moves + 1);
    driver.stepFrames(6);
    EXPECT_FLOAT_EQ(game->getSwingAngle(), angle) << "the line goes down where it pointed";
    // The line runs out at 500 a second: six frames add 50 to the shortest length.
    EXPECT_NEAR(game->getRopeLength(), game->getRopeMin() + 6 * 500.0f / 60.0f, 0.5f);
    cast();
    EXPECT_EQ(played("mini_se_move"), moves + 1) << "no second cast while the hook is out";

    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getHookState() == miniGameFishing::ComingBack; }, 3.0));
    const engine::Rect hook = game->getHookRealBoundary();
    EXPECT_TRUE(hook.getMinX() < 15.0f || hook.getMaxX() > game->getSeaSize().width - 15.0f ||
                hook.getMinY() < 100.0f)
        << "back only once out of the sea";
    // One sound for the cast and one for the turn back; the tap in between added none.
    EXPECT_EQ(played("mini_se_move"), moves + 2);
    cast();
    EXPECT_EQ(game->getHookState(), miniGameFishing::ComingBack);
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getHookState() == miniGameFishing::Swinging; }, 3.0));
    // The last step up would normally overshoot, so equality here means that the length is set to
    // the minimum on arrival.
    EXPECT_FLOAT_EQ(game->getRopeLength(), game->getRopeMin());
    EXPECT_FLOAT_EQ(game->getHook()->getPosition().y, -game->getRopeMin());
    cast();
    EXPECT_EQ(game->getHookState(), miniGameFishing::GoingDown) << "home again: casts";
}

TEST_F(MiniGameFishingTest, TheHookLeavesTheSeaAtItsSidesAndFloor) {
    useKinds({});
    open(32);
    miniGameFishing* game = fishing();
    struct Case {
        float angle;
        bool side;  // out at a side, else at the floor
    };
    for (const Case c : {Case{0.0f, false}, Case{50.0f, true}, Case{-50.0f, true}}) {
        SCOPED_TRACE(c.angle);
        ASSERT_TRUE(driver.stepUntil(
            [&] {
                // The hook turns 70 / 60, about 1.17 degrees, in a frame, so a window of 1.2 to
                // each side cannot be stepped over. A full swing takes under 3 s, so 6 s are
                // enough to meet each angle.
                return game->getHookState() == miniGameFishing::Swinging &&
                       std::abs(game->getSwingAngle() - c.angle) < 1.2f;
            },
            6.0));
        cast();
        ASSERT_TRUE(driver.stepUntil(
            [&] { return game->getHookState() == miniGameFishing::ComingBack; }, 3.0));
        const engine::Rect hook = game->getHookRealBoundary();
        if (c.side) {
            EXPECT_TRUE(hook.getMinX() < 15.0f || hook.getMaxX() > 625.0f);
            // Still above the floor's limit, so it was the side that turned the hook back.
            EXPECT_GE(hook.getMinY(), 100.0f);
        } else {
            EXPECT_LT(hook.getMinY(), 100.0f);
            // The hook moves 500 / 60, about 8.3, in a frame and is turned in the first frame
            // below 100, so it can be at most that far past the limit; the extra 1 is tolerance.
            EXPECT_GT(hook.getMinY(), 100.0f - 500.0f / 60.0f - 1.0f);
        }
    }
}

TEST_F(MiniGameFishingTest, AHookedFishGoesUpWithTheHookAndScoresOnlyAtTheBoat) {
    useKinds({kSitter});
    open(33);
    miniGameFishing* game = fishing();
    ASSERT_TRUE(driver.stepUntil([&] { return firstFish() != nullptr; }, 1.0));
    // Held by reference, because the fish is examined after it has left both the game's list and
    // its parent.
    const engine::RefPtr<miniFishObj> fish = firstFish();
    // Lay it across the line the hook is about to go down.
    cast();
    // The pivot turns with the swing, so 300 straight down in its own space is a point on the line
    // just cast. Converted to the sea layer it gives the x at which the fish is laid; the height
    // is simply set to 300. The cast comes first, because the angle still changes before it.
    const engine::Vec2 down = game->getSeaLayer()->convertToNodeSpace(
        game->getHookPivot()->convertToWorldSpace({0.0f, -300.0f}));
    fish->setPosition(down.x, 300.0f);
    const int bingos = played("mini_se_bingo");
    ASSERT_TRUE(driver.stepUntil([&] { return game->getCaughtFish() != nullptr; }, 2.0));
    EXPECT_EQ(game->getHookState(), miniGameFishing::Pausing);
    EXPECT_EQ(fish->getState(), miniFishObj::Hooked);
    // Now a child of the hook, the fish is carried up by the hook's own movement.
    EXPECT_EQ(fish->getParent(), game->getHook());
    EXPECT_FLOAT_EQ(fish->getRotation(), fish->isFacingRight() ? -90.0f : 90.0f);
    EXPECT_EQ(fish->getOpacity(), 255);
    EXPECT_NE(driver.find("mini_fs_hook_0"), nullptr) << "the hook keeps its name";
    const float held = game->getRopeLength();
    // 0.05 s lies within the pause of 0.1 s, and with the next 0.07 s the total of 0.12 s is past
    // it.
    driver.stepSeconds(0.05);
    EXPECT_EQ(game->getHookState(), miniGameFishing::Pausing);
    EXPECT_FLOAT_EQ(game->getRopeLength(), held);
    driver.stepSeconds(0.07);
    EXPECT_EQ(game->getHookState(), miniGameFishing::ComingBack) << "0.1 s, then up";

    EXPECT_EQ(game->getScore(), 0) << "nothing until it reaches the boat";
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getHookState() == miniGameFishing::Swinging; }, 2.0));
    EXPECT_EQ(game->getScore(), 20);
    EXPECT_EQ(played("mini_se_bingo"), bingos + 1);
    EXPECT_EQ(game->getCaughtFish(), nullptr);
    EXPECT_NE(driver.find("mini_score_eff"), nullptr);
    EXPECT_NE(driver.find("mini_fs_fish2_n_0"), nullptr) << "named for its kind";
    ASSERT_TRUE(driver.stepUntil([&] { return fish->getState() == miniFishObj::Gone; }, 0.4));
    EXPECT_EQ(fish->getParent(), nullptr);
    EXPECT_TRUE(game->getFishes().empty());
    const miniObjFishingInfo* kind = game->getFishInfos()[0];
    EXPECT_FALSE(kind->onScreen);
    // The wait before the kind comes again is its interval plus up to a fifth: 100 to 120 s here.
    // It is read as soon as the fish is gone, before the countdown has gone below 100.
    EXPECT_GE(kind->spawnCountdown, 100.0f);
    EXPECT_LE(kind->spawnCountdown, 120.0f);
}

TEST_F(MiniGameFishingTest, AFishMetOnTheWayBackRidesUpWithoutAPause) {
    useKinds({kSitter});
    open(34);
    miniGameFishing* game = fishing();
    ASSERT_TRUE(driver.stepUntil([&] { return firstFish() != nullptr; }, 1.0));
    const engine::RefPtr<miniFishObj> fish = firstFish();
    fish->setPosition(600.0f, 300.0f);  // out of the way
    cast();
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getHookState() == miniGameFishing::ComingBack; }, 3.0));
    // Put 60 above the hook once it is on its way back, so that it is met going up and not going
    // down.
    fish->setPosition(hookCentre() + engine::Vec2{0.0f, 60.0f});
    ASSERT_TRUE(driver.stepUntil([&] { return game->getCaughtFish() != nullptr; }, 0.5));
    EXPECT_EQ(game->getHookState(), miniGameFishing::ComingBack);
    const float length = game->getRopeLength();
    // A shorter line after a single frame proves that there was no pause: during one the length
    // stands still.
    driver.stepFrames(1);
    EXPECT_LT(game->getRopeLength(), length);
    ASSERT_TRUE(
        driver.stepUntil([&] { return game->getHookState() == miniGameFishing::Swinging; }, 2.0));
    EXPECT_EQ(game->getScore(), 20);
}

TEST_F(MiniGameFishingTest, AFishLandingAsTheTimeRunsOutScoresNothing) {
    useKinds({kSitter});
    open(35);
    miniGameFishing* game = fishing();
    ASSERT_TRUE(driver.stepUntil([&] { return firstFish() != nullptr; }, 1.0));
    cast();
    const engine::Vec2 down = game->getSeaLayer()->convertToNodeSpace(
        game->getHookPivot()->convertToWorldSpace({0.0f, -300.0f}));
    firstFish()->setPosition(down.x, 300.0f);
    ASSERT_TRUE(driver.stepUntil([&] { return game->getCaughtFish() != nullptr; }, 2.0));
    // The hook reaches the boat in the very frame the clock runs out.
    ASSERT_TRUE(driver.stepUntil(
        [&] { return game->getRopeLength() - game->getRopeMin() < 500.0f / 60.0f; }, 2.0));
    // Less than one frame's travel of about 8.3 is left, so the next frame brings the hook home.
    ASSERT_EQ(game->getHookState(), miniGameFishing::ComingBack);
    // 0.01 s is shorter than a frame of about 0.017 s, so the clock reaches zero in that same
    // frame.
    game->getTimerBar()->setCurTime(0.01f);
    driver.stepFrames(1);
    EXPECT_EQ(game->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(game->getHookState(), miniGameFishing::Swinging) << "it did land";
    // The clock is judged before the landing is scored. In the other order these 20 points would
    // be added to a game that has already ended.
    EXPECT_EQ(game->getScore(), 0) << "the end was already judged";
    driver.stepSeconds(1.0);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
    EXPECT_EQ(stored(miniGameFishing::kGameId), "absent");
}

TEST_F(MiniGameFishingTest, KindsAppearAfterTheirShowTimeOneAtATimeAndComeBackAfterTheirInterval) {
    // Quick swimmers that cross the sea in well under a second.
    useKinds({{"fish1", 600, "2", "3", 10, "2000", 0}, {"fish3", 400, "1", "0", 30, "2500", 0}});
    open(36);
    miniGameFishing* game = fishing();
    std::map<std::string, std::vector<float>> arrivals, departures;
    std::map<std::string, int> present;
    std::map<const miniFishObj*, std::string> alive;
    std::vector<engine::RefPtr<miniFishObj>> kept;  // no address taken twice
    int crowded = 0;
    while (game->getElapsed() < 30.0f) {
        driver.stepFrames(1);
        std::map<const miniFishObj*, std::string> now;
        std::map<std::string, int> count;
        for (miniFishObj* fish : game->getFishes()) {
            now[fish] = fish->getName();
            // Counts the fish of each name within one frame; a second one of the same kind raises
            // the total.
            crowded += ++count[fish->getName()] > 1;
            // alive still holds the fish of the frame before, so one that is not in it has just
            // arrived.
            if (!alive.count(fish)) {
                arrivals[fish->getName()].push_back(game->getElapsed());
                kept.emplace_back(fish);
            }
        }
        // The reverse comparison: seen in the last frame but not in this one means that the fish
        // has left.
        for (const auto& [fish, name] : alive)
            if (!now.count(fish)) departures[name].push_back(game->getElapsed());
        alive = now;
    }
    EXPECT_EQ(crowded, 0) << "one fish of a kind at a time";
    const auto& late = arrivals["mini_fs_fish1_n_0"];
    ASSERT_FALSE(late.empty());
    // The arrival is noticed at the end of a frame, so it may lie up to one frame after the 3 s;
    // half a frame more allows for rounding.
    EXPECT_GT(late.front(), 3.0f);
    EXPECT_LT(late.front(), 3.0f + 1.5f / 60.0f);
    EXPECT_LT(arrivals["mini_fs_fish3_n_0"].front(), 1.5f / 60.0f) << "first frame of play";
    struct Gap {
        const char* name;
        float interval;
    };
    for (const Gap gap : {Gap{"mini_fs_fish1_n_0", 2.0f}, Gap{"mini_fs_fish3_n_0", 1.0f}}) {
        SCOPED_TRACE(gap.name);
        const auto& in = arrivals[gap.name];
        const auto& out = departures[gap.name];
        ASSERT_GE(out.size(), 5u);
        float shortest = 100.0f, longest = 0.0f;
        // Each wait runs from departure i to arrival i + 1, because the first arrival follows the
        // show time instead. The second bound covers a fish that is still swimming when the 30 s
        // are over.
        for (std::size_t i = 0; i + 1 < in.size() && i < out.size(); ++i) {
            shortest = std::min(shortest, in[i + 1] - out[i]);
            longest = std::max(longest, in[i + 1] - out[i]);
        }
        // For an interval of 2 s the waits must lie between 2 and 2.4 s, widened by 0.025 s at
        // both ends because events are seen only once a frame.
        EXPECT_GE(shortest, gap.interval - 1.5f / 60.0f);
        EXPECT_LE(longest, gap.interval * 1.2f + 1.5f / 60.0f);
    }
}

TEST_F(MiniGameFishingTest, KindsThatCannotSwimAreLeftOutAndTheOthersPlayOn) {
    useKinds({
        {"fish1", 600, "0.5", "0", 10, "0.5", 0},  // speed 0: it would never get across
        {"fish9", 500, "0.5", "0", 10, "100", 0},  // no such pictures
        {"fish6", 140, "0.5", "0", 100, "0", 1},   // shows up in place: needs no speed
        {"fish3", 400, "0.5", "0", 30, "3000", 0},
    });
    open(37);
    miniGameFishing* game = fishing();
    EXPECT_EQ(game->getFishInfos().size(), 2u);
    // The two kinds left keep their order in the file, so the third one written is now the first.
    EXPECT_EQ(game->getFishInfos()[0]->nmlImg, "mini_fs_fish6_n_0.png");
    EXPECT_EQ(countLogged("miniGameFishing: fish kind mini_fs_fish1_n_0.png skipped (speed 0, "
                          "move type 0)"),
              1);
    EXPECT_TRUE(loggedContaining("fish kind mini_fs_fish9_n_0.png skipped"));
    std::vector<engine::RefPtr<miniFishObj>> seen;
    int strays = 0;
    for (int frame = 0; frame < 600; ++frame) {
        driver.stepFrames(1);
        for (miniFishObj* fish : game->getFishes()) {
            const std::string name = fish->getName();
            strays += name != "mini_fs_fish3_n_0" && name != "mini_fs_fish6_n_0";
            if (seen.empty() || seen.back().get() != fish) seen.emplace_back(fish);
        }
    }
    EXPECT_EQ(strays, 0);
    int swimmers = 0;
    for (const auto& fish : seen)
        swimmers += fish->getName() == "mini_fs_fish3_n_0";
    EXPECT_GT(swimmers, 5) << "the quick kind keeps coming back";
}

TEST_F(MiniGameFishingTest, TheShippedKindsAllPlayWithTheirPicturesInTheSheet) {
    open(38);
    miniGameFishing* game = fishing();
    engine::RefVector<miniObjFishingInfo> shipped;
    // The data is read a second time, apart from the game, so that equal counts show that the game
    // left none of the shipped kinds out.
    getFishingGameDatas(shipped);
    ASSERT_EQ(shipped.size(), 6u);
    EXPECT_EQ(game->getFishInfos().size(), shipped.size());
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const miniObjFishingInfo* kind : shipped) {
        SCOPED_TRACE(kind->nmlImg);
        EXPECT_NE(frames.findSpriteFrame(kind->nmlImg), nullptr);
        EXPECT_NE(frames.findSpriteFrame(kind->capImg), nullptr);
        if (kind->moveType != 1) {
            EXPECT_GE(kind->speed, 1);
        }
        // At 500 a second and frames of 0.1 s the hook jumps 50. If the two heights together are
        // more than that, the hook overlaps the fish in at least one frame, however the jumps
        // fall.
        EXPECT_GT(frames.findSpriteFrame(kind->nmlImg)->getOriginalSize().height +
                      game->getHook()->getContentSize().height,
                  50.0f)
            << "the line moves up to 50 a frame: no fish slips through the hook";
    }
    EXPECT_FLOAT_EQ(game->getRopeMin(), 100.0f);
}

TEST_F(MiniGameFishingTest, FishShowThroughTheSeaBedsWaterButNotThroughItsFloor) {
    useKinds({{"fish1", 300, "100", "0", 10, "0", 1}});  // orange, against the blue
    open(42);
    miniGameFishing* game = fishing();
    ASSERT_TRUE(driver.stepUntil([&] { return firstFish() != nullptr; }, 1.0));
    miniFishObj* fish = firstFish();
    // Without its actions the fish neither moves nor fades between the two pictures compared
    // below, so its visibility is the only difference.
    fish->stopAllActions();  // held in full view
    fish->setOpacity(255);
    // How much the fish changes the picture where it is (the sea bed lies over it).
    auto showing = [&](const engine::Vec2& at) {
        fish->setPosition(at);
        const engine::Rect spot{at.x - 8.0f, at.y - 8.0f, 16.0f, 16.0f};
        fish->setVisible(true);
        // The mean colour of a small square is taken with the fish and again without it, and the
        // differences of the three channels are added up, from 0 for no change to 765.
        const engine::Color4B with = driver.renderFrame().meanColour(spot);
        fish->setVisible(false);
        const engine::Color4B without = driver.renderFrame().meanColour(spot);
        return std::abs(with.r - without.r) + std::abs(with.g - without.g) +
               std::abs(with.b - without.b);
    };
    const engine::Vec2 sea = game->getSeaLayer()->getPosition();
    EXPECT_GT(showing(sea + engine::Vec2{320.0f, 300.0f}), 100) << "seen through the water";
    // Up to 3 in total is allowed, one step for each channel, for rounding in the means.
    EXPECT_LE(showing(sea + engine::Vec2{320.0f, 40.0f}), 3) << "hidden by the floor";
}

TEST_F(MiniGameFishingTest, BubblesAreTheSnowEmitterRisingFromTheFloor) {
    useKinds({});
    open(39);
    miniGameFishing* game = fishing();
    engine::ParticleSystem* bubbles = game->getBubbles();
    ASSERT_NE(bubbles, nullptr);
    ASSERT_NE(bubbles->getTexture(), nullptr);
    EXPECT_EQ(bubbles->getLocalZOrder(), 5);
    // The middle of the bottom edge and 10 below it; with 320 of spread to each side the bubbles
    // start anywhere from 0 to 640.
    EXPECT_EQ(bubbles->getPosition(), (engine::Vec2{320.0f, -10.0f}));
    const auto& config = bubbles->getConfig();
    const auto snow = engine::ParticleSnow::presetConfig();
    EXPECT_EQ(config.posVar, (engine::Vec2{320.0f, 0.0f}));
    EXPECT_FLOAT_EQ(config.life, 2.5f);
    EXPECT_FLOAT_EQ(config.lifeVar, 1.5f);
    EXPECT_FLOAT_EQ(config.startSize, 30.0f);
    EXPECT_FLOAT_EQ(config.startSizeVar, 10.0f);
    EXPECT_FLOAT_EQ(config.endSize, 20.0f);
    EXPECT_FLOAT_EQ(config.endSizeVar, 5.0f);
    EXPECT_EQ(config.gravity, (engine::Vec2{0.0f, 100.0f}));
    // Compared with the preset itself and not with fixed numbers, so the case still holds if the
    // snow's settings change.
    EXPECT_FLOAT_EQ(config.emissionRate, snow.emissionRate) << "the rest is the snow's";
    EXPECT_FLOAT_EQ(config.angle, snow.angle);
    EXPECT_GT(bubbles->getParticleCount(), 10u);
}

TEST_F(MiniGameFishingTest, ThePredictiveCasterWinsAndAnIdlePlayerLoses) {
    open(40);
    miniGameFishing* game = fishing();
    const engine::RefPtr<miniGameFishing> held(game);
    FishingBot bot(driver);
    // 70 s are more than the game's minute, so the bot gets to the end of the game within them.
    ASSERT_TRUE(bot.play(game, 70.0));
    EXPECT_GE(game->getScore(), 500);
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_EQ(stored(miniGameFishing::kGameId), std::to_string(game->getScore()));
    shared->closeMiniGames();
    driver.stepFrames(1);

    // At the engine's longest frames the line moves 50 a frame and still
    // meets every fish it crosses.
    open(41);
    FishingBot slow(driver);
    ASSERT_TRUE(slow.play(fishing(), 70.0, 0.1f));
    EXPECT_GE(fishing()->getScore(), 500);
    shared->closeMiniGames();
    driver.stepFrames(1);

    // The same seed as the game won first, so only the missing casts account for the loss.
    open(40);
    driver.stepSeconds(61.0);
    EXPECT_EQ(fishing()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(fishing()->getScore(), 0);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
