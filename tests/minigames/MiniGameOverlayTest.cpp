/*
 * Drives the mini-game screens with simulated frames, taps and back-key presses and checks what
 * the host is told. A test opens the list, the slot machine or a game, often plays a shell game
 * whose star adds a fixed score per tap, then reads the codes gathered in results: 1 for a win
 * once its reward has played, -1 when the screens are left. The shared mini-game object holds the
 * overlay, language, scale, sound switch and last result, so loops close the overlay before they
 * open the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/LabelAtlas.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameOverScene.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using minigame_test::MiniGameFixture;

class MiniGameOverlayTest : public MiniGameFixture {
protected:
    // The base set-up may skip the test, and a skip inside it returns only from the base function,
    // so the flag is checked before the shells are put in place.
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (!IsSkipped()) playShells();
    }
    // Any id; this one's target is 5000: ten taps of 500.
    static constexpr int kShellId = 3;
};

// A win is told in two steps: 1 when the unlock ends, without a press, and -1 when OK closes the
// screen.
TEST_F(MiniGameOverlayTest, AWonShellGameReportsOneAfterTheUnlockThenMinusOneOnConfirm) {
    openGame(kShellId);
    const double playStart = now();
    winShell();
    ASSERT_EQ(game()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(game()->getScore(), miniGameTable::get(kShellId).targetScore)
        << "ten taps of 500: equal wins";
    const double over = now();
    ASSERT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_EQ(stored(kShellId), "5000") << "stored and flushed at once";

    // Nothing until the unlock animation ends, 3.9 s after the game-over.
    driver.stepSeconds(3.8);
    EXPECT_TRUE(results.empty());
    // At 3.8 s both ways of confirming are tried, back key and OK. Neither may produce a result or
    // close the overlay.
    driver.pressBack();
    ASSERT_TRUE(driver.tap("mini_btn_ok") == false || results.empty());
    EXPECT_TRUE(overlayOpen()) << "no confirm before the reward";
    // The report is due 0.1 s into this one-second allowance. The tolerance of 0.05 s below is
    // three frames at 60 Hz.
    ASSERT_TRUE(driver.stepUntil([&] { return !results.empty(); }, 1.0));
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_NEAR(resultTimes[0] - over, 3.9, 0.05);
    EXPECT_GT(over - playStart, 0.0);
    EXPECT_EQ(shared->getLastResult(), 1);

    // The numbers jumped back to their own places.
    auto* target = driver.find<engine::LabelAtlas>("mini_go_target_label");
    // Positions are relative to the caption, the label's parent: half its height centres the
    // number, and its width plus half the number plus 10 leaves a gap of 10 after the caption.
    auto* caption = target ? target->getParent() : nullptr;
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(target->getPositionY(), caption->getContentSize().height * 0.5f, 0.5f);
    EXPECT_NEAR(target->getPositionX(),
                caption->getContentSize().width + target->getContentSize().width * 0.5f + 10.0f,
                0.5f);

    driver.stepSeconds(0.5);
    ASSERT_TRUE(driver.tap("mini_btn_ok"));
    EXPECT_EQ(results, (std::vector<int>{1, -1}));
    EXPECT_EQ(shared->getLastResult(), 1) << "the -1 after a win reads as closed";
    EXPECT_FALSE(overlayOpen());
    EXPECT_EQ(shared->getGlobalLayer(), nullptr);
    EXPECT_TRUE(root->getKeyboard()->isEnabled()) << "the host has its back key again";
    EXPECT_EQ(screen->backKeys, 0);
}

// Each ending must show the failed text yet hold its report back until OK. The cases share one
// game id, so what an earlier round stored is still there for the later ones.
TEST_F(MiniGameOverlayTest, LostAbandonedAndClosedEachReportMinusOnceOnly) {
    enum class Ending { TimeUp, CloseButton, BackKey };
    struct Case {
        const char* what;
        Ending ending;
    };
    const Case cases[] = {
        {"time runs out", Ending::TimeUp},
        {"close button", Ending::CloseButton},
        {"back key", Ending::BackKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        openGame(4);
        switch (c.ending) {
            case Ending::TimeUp:
                ASSERT_TRUE(driver.tap("mini_shell_star"));
                // A full clock is 60 s, so this runs it out with a second to spare.
                driver.stepSeconds(61.0);
                break;
            case Ending::CloseButton:
                // Three taps make 90 points, above the 30 of the timed-out round. If an abandoned
                // score were stored, the check after the loop would read 90.
                for (int i = 0; i < 3; ++i)
                    ASSERT_TRUE(driver.tap("mini_shell_star"));
                ASSERT_TRUE(driver.tap("mini_btn_close"));
                break;
            case Ending::BackKey:
                driver.pressBack();
                break;
        }
        ASSERT_NE(driver.find("mini_txt_failed"), nullptr);
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(driver.stepUntil([&] { return driver.findShown("mini_btn_ok"); }, 1.0));
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_btn_ok"));
        EXPECT_EQ(results, std::vector<int>{-1});
        EXPECT_EQ(shared->getLastResult(), -1);
        EXPECT_FALSE(overlayOpen());
        // Longer than the 3.9 s a win takes to report, so a callback left over from the closed
        // round would show up here.
        driver.stepSeconds(5.0);
        EXPECT_EQ(results, std::vector<int>{-1}) << "nothing more later";
    }
    EXPECT_EQ(stored(4), "30") << "only the timed-out round stored its best; abandoning never";
    EXPECT_EQ(screen->backKeys, 0);

    results.clear();
    openList();
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_btn_close"));
    EXPECT_EQ(results, std::vector<int>{-1});
    // Leaving from the list still sends -1 to the callback, but with no game finished the last
    // result reads 0, not the -1 of the rounds before.
    EXPECT_EQ(shared->getLastResult(), 0);
}

TEST_F(MiniGameOverlayTest, AbandonedScoreShowsTheLossGlyphAndEqualOrOneLessDecides) {
    openGame(0);
    ASSERT_TRUE(driver.tap("mini_shell_star"));
    ASSERT_TRUE(driver.tap("mini_btn_close"));
    auto* score = driver.find<engine::LabelAtlas>("mini_go_score_label");
    ASSERT_NE(score, nullptr);
    // One glyph character takes the place of the 390 points that the single tap earned.
    EXPECT_EQ(score->getString(), ";");
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_btn_ok"));

    // The two deltas sit on either side of the win condition: a score equal to the target wins,
    // one point less loses.
    for (const int delta : {0, -1}) {
        openGame(5);
        const int target = miniGameTable::get(5).targetScore;
        shared->showMiniGameOver(target + delta);
        EXPECT_NE(driver.find(delta == 0 ? "mini_txt_success" : "mini_txt_failed"), nullptr);
        // For delta -1 this second call carries a winning score, so acting on it would put a
        // success screen over the failed one.
        shared->showMiniGameOver(target);  // a second end of the same game is ignored
        int overs = 0;
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            overs += dynamic_cast<miniGameOverScene*>(child) != nullptr;
        EXPECT_EQ(overs, 1);
        shared->closeMiniGames();
    }
}

// The host counts its back presses in backKeys. The counter is not reset here, so the 1 reached
// after the list closes must still be 1 at the end, after the presses during countdown, game-over
// and spin.
TEST_F(MiniGameOverlayTest, TheBackKeyBelongsToTheOverlayInEveryPhase) {
    // The list: leaves the mini-games.
    openList();
    driver.stepSeconds(0.4);
    driver.pressBack();
    EXPECT_EQ(results, std::vector<int>{-1});
    EXPECT_FALSE(overlayOpen());
    EXPECT_EQ(screen->backKeys, 0) << "the closing press never reaches the host";
    driver.pressBack();
    EXPECT_EQ(screen->backKeys, 1) << "the next one does";

    // The countdown: ignored; play: abandons; game-over: only once OK is live.
    results.clear();
    openList();
    driver.stepSeconds(0.4);
    // Buttons are numbered from 1 and game ids from 0, so button 5 opens game 4.
    ASSERT_TRUE(driver.tap("mini_ss_btn_5"));
    driver.stepSeconds(0.5);
    ASSERT_NE(game(), nullptr);
    driver.pressBack();
    EXPECT_EQ(game()->getGameState(), MINI_GAME_WAITING);
    ASSERT_TRUE(driver.stepUntil([&] { return game()->getGameState() == MINI_GAME_PLAYING; }, 3));
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(driver.tap("mini_shell_star"));
    ASSERT_TRUE(driver.tap("mini_shell_star"));
    ASSERT_EQ(game()->getGameState(), MINI_GAME_OVER) << "a win";
    driver.pressBack();
    EXPECT_TRUE(overlayOpen()) << "not before the reward";
    // Four seconds pass the 3.9 s unlock. From then on the back key does the work of OK and adds
    // the closing -1.
    driver.stepSeconds(4.0);
    EXPECT_EQ(results, std::vector<int>{1});
    driver.pressBack();
    EXPECT_EQ(results, (std::vector<int>{1, -1}));
    EXPECT_FALSE(overlayOpen());

    // The slot machine: leaves, also mid-spin.
    results.clear();
    openSlot();
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_btn_start"));
    driver.stepSeconds(2.0);
    driver.pressBack();
    EXPECT_EQ(results, std::vector<int>{-1});
    EXPECT_FALSE(overlayOpen());
    // A spin lasts less than 11 s and the pulse after it less than 1.7 s. With the 2 s already
    // spent, 14 s have passed since the press, so a game still scheduled would have opened by now.
    driver.stepSeconds(12.0);
    EXPECT_EQ(game(), nullptr) << "no game opens after leaving";
    EXPECT_EQ(screen->backKeys, 1);
}

TEST_F(MiniGameOverlayTest, BestScoresReadBadValuesAsZeroAndGrowOnlyStrictly) {
    struct Case {
        const char* stored;
        int read;
    };
    // Order matters: the absent case runs before any write creates the key, and 400 comes last
    // because it stays behind as the best for the rounds below. The bad values are text, a number
    // too large for a 32-bit int and a negative one.
    const Case cases[] = {{nullptr, 0}, {"abc", 0}, {"99999999999", 0}, {"-7", 0}, {"400", 400}};
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) settings.setStringForKey("mgame_high_score_0", c.stored);
        EXPECT_EQ(miniBaseGame::readBestScore(0), c.read);
    }
    // The 400 must be in the file before the rounds start, because reload goes back to what the
    // file holds.
    settings.flush();
    // Best 400 with target 3900: a timed-out 390 keeps 400; 780 replaces it.
    for (const int taps : {1, 2}) {
        openGame(0);
        EXPECT_EQ(driver.find<engine::LabelAtlas>("mini_highest_label")->getString(), "400");
        for (int i = 0; i < taps; ++i)
            ASSERT_TRUE(driver.tap("mini_shell_star"));
        driver.stepSeconds(61.0);
        // A tap is worth a tenth of the target, so one or two taps stay far below a win and the
        // clock ends both rounds.
        ASSERT_EQ(game()->getScore(), taps * 390);
        EXPECT_EQ(driver.find<engine::LabelAtlas>("mini_highest_label")->getString(), "400")
            << "the best shown stays as read";
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_btn_ok"));
        // Reloading drops values held only in memory, so reading 780 afterwards proves that the
        // game flushed its new best.
        settings.reload();  // what the file holds
        EXPECT_EQ(stored(0), taps == 1 ? "400" : "780");
        // Undoes the 780 of the second round; after the first it changes nothing.
        settings.setIntegerForKey("mgame_high_score_0", 400);
        settings.flush();
    }
}

// The first half sets a bar that belongs to no game. The second shows that an empty bar ends a
// running game through the frame update, not inside reduceTime.
TEST_F(MiniGameOverlayTest, TheCountdownBarRoundsClampsAndEndsTheGameOnTheNextFrame) {
    miniTimerBar* bar = miniTimerBar::create();
    ASSERT_NE(bar, nullptr);
    bar->setMaxTime(60.0f);
    struct Case {
        float time;
        const char* shown;
    };
    // The step from 0 to 1 lies between 0.59 and 0.6, not at one half. The values 75 and -3 are
    // outside the range 0 to 60 and are clamped to the nearer end.
    for (const Case c : {Case{60.0f, "60"}, Case{0.6f, "1"}, Case{0.59f, "0"}, Case{75.0f, "60"},
                         Case{-3.0f, "0"}}) {
        bar->setCurTime(c.time);
        EXPECT_EQ(bar->getTimeLabel()->getString(), c.shown) << c.time;
    }
    bar->setCurTime(59.0f);
    // 59 + 3 would be 62; the clamp to 60 also keeps the progress at 100 percent.
    bar->addTime(3.0f);
    EXPECT_FLOAT_EQ(bar->getCurTime(), 60.0f);
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 100.0f);
    bar->setCurTime(30.0f);
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 50.0f);

    openGame(4);
    EXPECT_EQ(game()->getTimerBar()->getTimeLabel()->getString(), "60");
    game()->getTimerBar()->reduceTime(100.0f);
    EXPECT_FLOAT_EQ(game()->getTimerBar()->getCurTime(), 0.0f);
    EXPECT_EQ(game()->getGameState(), MINI_GAME_PLAYING) << "not at once";
    driver.stepFrames(1);
    EXPECT_EQ(game()->getGameState(), MINI_GAME_OVER) << "on the next frame";
}

// Times are measured from the moment the game appears: go after 1.3 s, play after 2.8 s. The
// button's squash comes earlier and is not counted.
TEST_F(MiniGameOverlayTest, PlayBeginsAfterTheReadyGoCountdown) {
    openList();
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_ss_btn_" + std::to_string(kShellId + 1)));
    EXPECT_EQ(game(), nullptr) << "the button squashes first";
    ASSERT_TRUE(driver.stepUntil([&] { return game() != nullptr; }, 0.5));
    const double opened = now();
    EXPECT_EQ(driver.find<engine::LabelAtlas>("mini_target_label")->getString(), "5000");
    EXPECT_EQ(driver.find("miniGameSelector"), nullptr);
    EXPECT_EQ(played("mini_se_ready"), 1);
    ASSERT_TRUE(driver.stepUntil([&] { return played("mini_se_go") == 1; }, 2.0));
    EXPECT_NEAR(now() - opened, 1.3, 0.05);
    ASSERT_TRUE(driver.tap("mini_shell_star") || true);
    EXPECT_EQ(game()->getScore(), 0) << "touches are ignored before play";
    ASSERT_TRUE(driver.stepUntil([&] { return game()->getGameState() == MINI_GAME_PLAYING; }, 2));
    EXPECT_NEAR(now() - opened, 2.8, 0.05);
    // The clock starts with play. Had it run through the 2.8 s countdown, it would show 57 here.
    EXPECT_EQ(game()->getTimerBar()->getTimeLabel()->getString(), "60");
}

TEST_F(MiniGameOverlayTest, TheSoundSwitchSilencesMusicAndEveryEffect) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The audio engine is a singleton, so events of the first round would otherwise be counted
        // in the second, which expects none.
        engine::AudioEngine::getInstance().stopAllEffects();
        engine::AudioEngine::getInstance().clearEvents();
        shared->setIsSound(on);
        openGame(0);
        EXPECT_EQ(miniSound::getInstance()->isPlaySound(), on);
        // The loop call returns a non-zero id when the effect plays and 0 when it is silenced. It
        // is stopped right after, so that it does not run on through the round.
        EXPECT_EQ(miniSound::getInstance()->playGameSoundLoop("mini_se_move", true) != 0, on);
        miniSound::getInstance()->stopSoundEffect();
        winShell();
        driver.stepSeconds(4.5);
        ASSERT_TRUE(driver.tap("mini_btn_ok"));
        // The common prefix counts all effects together.
        const int effects = played("mini_se_");
        if (on)
            EXPECT_GT(effects, 5);
        else
            EXPECT_EQ(effects, 0);
        EXPECT_EQ(played("mini_music_bg1") > 0, on);
    }
}

// Language 1 puts _cn before the extension and language 2 leaves the name plain, so callers pass a
// name without suffix or extension.
TEST_F(MiniGameOverlayTest, ChineseUsesTheCnPicturesAndButtons) {
    shared->setCurLanguage(1);
    EXPECT_EQ(shared->getResNameML("MiniGames/mini_txt_target"),
              "MiniGames/mini_txt_target_cn.png");
    shared->setCurLanguage(2);
    EXPECT_EQ(shared->getResNameML("MiniGames/mini_txt_target"), "MiniGames/mini_txt_target.png");
    shared->setCurLanguage(1);
    openSlot();
    auto* start = driver.find<engine::MenuItemImage>("mini_btn_start");
    ASSERT_NE(start, nullptr);
    const engine::Vec2 size = {start->getContentSize().width, start->getContentSize().height};
    EXPECT_GT(size.x, 0.0f);
    EXPECT_NE(driver.find("mini_ss_btn_1_title"), nullptr);
    shared->closeMiniGames();
}

TEST_F(MiniGameOverlayTest, TheUnlockIconIsHeldByTheMiniGamesAndLetGoWhenTheyClose) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIXunWen.plist");
    for (int cycle = 0; cycle < 200; ++cycle) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("hl_jgq.png");
        ASSERT_NE(icon, nullptr);
        // The mini-games must take their own reference here, because the one from creation does
        // not outlive the next frame.
        shared->setUnlockIcon(icon);
        if (cycle % 2 == 0)
            openList();
        else
            openSlot();
        driver.stepFrames(1);  // the host's own reference to the icon is gone
        ASSERT_EQ(shared->getUnlockIcon(), icon);
        if (cycle % 50 == 0) {
            // Cycles 0, 50, 100 and 150 open games 0 to 3 over the list and end them as abandoned.
            // The reward node must be there even for a loss.
            shared->openMiniGame(cycle / 50);
            shared->showMiniGameOver(-1);
            EXPECT_NE(driver.find("mini_go_reward"), nullptr);
        }
        shared->closeMiniGames();
        EXPECT_EQ(shared->getUnlockIcon(), nullptr);
        EXPECT_EQ(shared->getGlobalLayer(), nullptr);
    }
    // No cycle clears results, so 200 entries match one report per cycle, including the four
    // closed on a game-over screen.
    EXPECT_EQ(results.size(), 200u);
    EXPECT_EQ(driver.find("miniGameOverlay"), nullptr);
    EXPECT_TRUE(root->getKeyboard()->isEnabled());
}

// The host's callback runs while a mini-game screen is still showing, so unloading must not take
// away what that screen draws with. The callback here records nothing, so the test waits by time
// instead of by results.
TEST_F(MiniGameOverlayTest, SheetsUnloadedInTheCallbackLeaveTheLiveScreenDrawable) {
    shared->openMiniGameSelector(
        [](int) {
            // Frames go before the textures they refer to, and the sweep after the loop drops
            // textures nobody uses. All of this runs again when OK sends the -1.
            for (const char* sheet : {"Jewels", "Hamster", "FlyBird", "AirJump", "FindDiff",
                                      "Fishing", "Krakout", "Dart"}) {
                engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
                    std::string("ImgRes/MiniGames/mini") + sheet + ".plist");
                engine::TextureCache::getInstance().removeTextureForKey(
                    std::string("ImgRes/MiniGames/mini") + sheet + ".png");
            }
            engine::TextureCache::getInstance().removeUnusedTextures();
        },
        root->getKeyboard());
    driver.stepSeconds(0.4);
    ASSERT_TRUE(driver.tap("mini_ss_btn_" + std::to_string(kShellId + 1)));
    ASSERT_TRUE(driver.stepUntil([&] { return game() && game()->getGameState() == 1; }, 4.0));
    winShell();
    driver.stepSeconds(4.0);  // the 1 came: everything is unloaded under the game-over
    // A screen that had lost its pictures would show few colours.
    EXPECT_GT(driver.renderFrame().countDistinctColours(), 50u);
    ASSERT_TRUE(driver.tap("mini_btn_ok"));
    EXPECT_FALSE(overlayOpen());
}

// 9 lies past the last game id and -4 before the first. The fallback must replace the id itself,
// so that target, index and score key all belong to game 0.
TEST_F(MiniGameOverlayTest, UnknownIdsOpenGameZeroWithItsTargetAndKey) {
    openList();
    shared->openMiniGame(9);
    EXPECT_EQ(shared->getCurGameIndex(), 0);
    ASSERT_NE(anyGame(), nullptr);
    EXPECT_EQ(anyGame()->getTargetScore(), 3900);
    EXPECT_EQ(anyGame()->getGameIndex(), 0);
    shared->openMiniGame(-4);
    EXPECT_EQ(shared->getCurGameIndex(), 0);
    shared->closeMiniGames();
}

TEST_F(MiniGameOverlayTest, TheOverlayMapsTheScaledViewOntoTheWindow) {
    shared->setCurGameScale(0.5f);
    openList();
    engine::Layer* overlay = shared->getGlobalLayer();
    ASSERT_NE(overlay, nullptr);
    // At scale 0.5 this gives -160 in x and -240 in y.
    EXPECT_FLOAT_EQ(overlay->getPositionX(), (640.0f - 1280.0f) * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(overlay->getPositionY(), (960.0f - 1920.0f) * 0.5f * 0.5f);
    EXPECT_EQ(overlay->getLocalZOrder(), miniGameShared::kSelectorZOrder);
    // The view's centre lands on the window's centre.
    const engine::Vec2 centre = overlay->convertToWorldSpace({640.0f, 960.0f});
    EXPECT_NEAR(centre.x, 320.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    shared->closeMiniGames();
    // At full scale no offset is needed, so the overlay's position must be zero.
    shared->setCurGameScale(1.0f);
    openSlot();
    EXPECT_EQ(shared->getGlobalLayer()->getLocalZOrder(), miniGameShared::kSlotZOrder);
    EXPECT_EQ(shared->getGlobalLayer()->getPosition(), engine::Vec2{});
    shared->closeMiniGames();
}

}  // namespace
