/*
 * Plays find the difference through the real scene: a case opens it from the mini-game list, taps
 * pictures at points in the icon layer and steps frames until the next grid has grown in. A case
 * that needs certain grid sizes writes its own layout data before it opens the game. The checks
 * cover how grids are laid out, what right, wrong and repeated taps do, how levels advance and
 * what the end of the minute reports. The step lengths follow the game's own delays after a tap,
 * 0.7 s and then 0.2 s, so a change to those delays has to be carried over here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bots/FindDiffBot.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "minigames/miniGameFindDiff.h"
#include "minigames/miniTimerBar.h"
#include "tests/minigames/MiniGameFixture.h"

namespace {

using bots::FindDiffBot;
using minigame_test::MiniGameFixture;

// One "diff_group" of the layout data.
struct Pair {
    // Written to the data as they are, so a case can hand the game a pair with 0 columns.
    int level, cols, rows;
    const char* pictures;  // "mini_fd_picNN"
};

class MiniGameFindDiffTest : public MiniGameFixture {
protected:
    // Seeds the generator, then opens find the difference from the list, up
    // to the start of play.
    void open(long seed) {
        srand48(seed);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_5"));
        driver.stepSeconds(0.35);
        ASSERT_NE(findDiff(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return findDiff()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
        driver.stepSeconds(0.25);  // the grid grows in
    }
    void close() {
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
    // Layout data of these pairs in front of the pack's, as an update would
    // bring it.
    void useData(const std::vector<Pair>& pairs) {
        // The cases call this before they open the game. A second call overwrites the same file,
        // so the pairs of the first are gone.
        const std::string folder = writable + "update/";
        std::filesystem::create_directories(folder + "MiniGames");
        std::string text = "<mg_datas><find_diff>";
        for (const Pair& pair : pairs)
            text += "<diff_group><level>" + std::to_string(pair.level) + "</level><cols>" +
                    std::to_string(pair.cols) + "</cols><rows>" + std::to_string(pair.rows) +
                    "</rows><img_a>" + pair.pictures + "_a.png</img_a><img_b>" + pair.pictures +
                    "_b.png</img_b></diff_group>";
        text += "</find_diff></mg_datas>";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files.writeStringToFile(text, folder + "MiniGames/mgDatas.dat"));
        files.addSearchPath(folder, true);
        // Purged after the path is added, so that a lookup remembered from before cannot keep
        // leading to the pack's file.
        files.purgeCachedEntries();
    }
    miniGameFindDiff* findDiff() const { return driver.find<miniGameFindDiff>("miniGameFindDiff"); }
    const std::vector<engine::RefPtr<engine::Sprite>>& icons() const {
        return findDiff()->getGridIcons();
    }
    engine::Sprite* picture(int tag) const {
        // The first match in grid order wins, so kTagSame gives the plain picture nearest the
        // start of the bottom row. The result is null while no grid is laid.
        for (const auto& icon : icons())
            if (icon->getTag() == tag) return icon.get();
        return nullptr;
    }
    void tapIconLayer(const engine::Vec2& at) {
        // The driver touches in world coordinates, while the cases think in the icon layer's,
        // where the pictures have their positions.
        const engine::Vec2 world = findDiff()->getIconLayer()->convertToWorldSpace(at);
        ASSERT_TRUE(driver.touchDown(world));
        ASSERT_TRUE(driver.touchUp(world));
    }
    void tapPicture(const engine::Sprite* icon) { tapIconLayer(icon->getPosition()); }
    // Judges the current grid with a tap and waits for the next one to grow.
    void answer(int tag) {
        tapPicture(picture(tag));
        // 0.7 s until the judged grid leaves, 0.2 s until the next is laid and 0.25 s for it to
        // grow to full size: 1.15 s for each answer.
        driver.stepSeconds(0.7 + 0.2 + 0.25);
    }
    static bool marked(const engine::Sprite* icon, const char* mark) {
        return icon->getChildByName(mark) != nullptr;
    }
    int gameOverScreens() const {
        int n = 0;
        // Each child adds 1 if its name matches, so a game over reported twice would show up as 2.
        for (engine::Node* child : shared->getGlobalLayer()->getChildren())
            n += child->getName() == "miniGameOverScene";
        return n;
    }
};

TEST_F(MiniGameFindDiffTest, GridsAreCentredInCellsOfAtMostHundredAndPicturesOnlyShrink) {
    struct Case {
        int cols, rows;
        float cell, scale;
    };
    // The cell is the smallest of 100, 640 / cols and 640 / rows. For 7 × 6 that is 640 / 7, about
    // 91.4, and the 96-wide picture shrinks to about 0.95; for 3 × 3 the cell is 100, and the
    // scale stays at 1 instead of growing to 100 / 96.
    const Case cases[] = {
        {3, 3, 100.0f, 1.0f},  // 96-wide pictures in 100 cells keep their size
        {7, 6, 640.0f / 7, 640.0f / 7 / 96},
        {8, 8, 80.0f, 80.0f / 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cols);
        useData({{1, c.cols, c.rows, "mini_fd_pic03"}});
        // The steps of open() are spelled out here because open() runs on to the start of play,
        // and this case also looks at the scene during the countdown.
        srand48(c.cols);
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_5"));
        driver.stepSeconds(1.0);
        ASSERT_EQ(findDiff()->getGameState(), MINI_GAME_WAITING);
        EXPECT_TRUE(icons().empty()) << "no grid during the countdown";
        ASSERT_TRUE(
            driver.stepUntil([&] { return findDiff()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
        driver.stepSeconds(0.25);

        ASSERT_EQ(icons().size(), static_cast<std::size_t>(c.cols * c.rows));
        // The centres of the outer pictures lie cols - 1 cells apart. Three columns of 100 span
        // 200, so the first centre is at (640 - 200) / 2 = 220; eight columns of 80 span 560 and
        // start at 40.
        const float x0 = (640.0f - c.cell * static_cast<float>(c.cols - 1)) / 2;
        const float y0 = (640.0f - c.cell * static_cast<float>(c.rows - 1)) / 2;
        int odd = 0;
        for (int i = 0; i < c.cols * c.rows; ++i) {
            const engine::Sprite* icon = icons()[static_cast<std::size_t>(i)].get();
            // Bottom row first, left to right.
            EXPECT_NEAR(icon->getPosition().x, x0 + static_cast<float>(i % c.cols) * c.cell, 0.01f);
            EXPECT_NEAR(icon->getPosition().y, y0 + static_cast<float>(i / c.cols) * c.cell, 0.01f);
            EXPECT_NEAR(icon->getScale(), c.scale, 1e-4f);
            EXPECT_EQ(icon->getOpacity(), 255);
            const bool isOdd = icon->getTag() == miniGameFindDiff::kTagOdd;
            odd += isOdd;
            EXPECT_EQ(icon->getName(), isOdd ? "mini_fd_pic03_b" : "mini_fd_pic03_a");
        }
        EXPECT_EQ(odd, 1) << "exactly one odd picture";
        // The grid's middle is the area's, and the area the view's.
        const engine::Vec2 area = findDiff()->getIconLayer()->convertToWorldSpace({320.0f, 320.0f});
        EXPECT_FLOAT_EQ(area.x, 320.0f);
        EXPECT_FLOAT_EQ(area.y, 480.0f);
        close();
    }
}

TEST_F(MiniGameFindDiffTest, ARightTapScoresAndAWrongOneShowsWhereTheOddOneWas) {
    open(31);
    miniGameFindDiff* game = findDiff();
    const engine::RefPtr<miniGameFindDiff> held(game);

    // Right: ten points, a pop-up, the ring on the odd picture only.
    engine::RefPtr<engine::Sprite> odd(picture(miniGameFindDiff::kTagOdd));
    // played() counts from earlier on, so only the difference across the tap says anything.
    const int bingo = played("mini_se_bingo");
    tapPicture(odd.get());
    EXPECT_EQ(game->getScore(), 10);
    EXPECT_TRUE(game->isAnswerLocked());
    EXPECT_EQ(played("mini_se_bingo"), bingo + 1);
    EXPECT_TRUE(marked(odd.get(), "mini_fd_mark_right"));
    EXPECT_NE(driver.find(game->getIconLayer(), "mini_fd_mark_right"), nullptr);
    int marks = 0;
    for (const auto& icon : icons())
        marks +=
            marked(icon.get(), "mini_fd_mark_right") + marked(icon.get(), "mini_fd_mark_wrong");
    EXPECT_EQ(marks, 1);

    // A second tap before the next grid does nothing, on any picture.
    tapPicture(icons().front().get());
    tapPicture(odd.get());
    EXPECT_EQ(game->getScore(), 10);
    driver.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(odd->getChildByName("mini_fd_mark_right")->getScale(), 1.0f)
        << "the mark has grown in";

    // 0.7 s after the tap the grid shrinks away; 0.2 s later the next one.
    driver.stepSeconds(0.45);
    // 0.3 + 0.45 = 0.75 s after the tap: the list is already empty although the nodes are still on
    // screen. Another 0.25 s makes 1.0 s, past the 0.9 s at which the next grid is laid.
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(game->getGridsDone(), 1);
    EXPECT_NE(odd->getParent(), nullptr) << "still shrinking";
    driver.stepSeconds(0.25);
    EXPECT_EQ(odd->getParent(), nullptr);
    EXPECT_FALSE(icons().empty());
    EXPECT_FALSE(game->isAnswerLocked());

    // Wrong: no points and no time lost; the cross on the tapped picture and
    // the ring on the odd one.
    driver.stepSeconds(0.25);
    odd = picture(miniGameFindDiff::kTagOdd);
    const engine::RefPtr<engine::Sprite> plain(picture(miniGameFindDiff::kTagSame));
    // The clock has to lose just the 1.0 s stepped below; a time penalty for the wrong tap would
    // show as a larger drop.
    const float time = game->getTimerBar()->getCurTime();
    const int wrong = played("mini_se_wrong");
    tapPicture(plain.get());
    EXPECT_EQ(game->getScore(), 10);
    EXPECT_EQ(played("mini_se_wrong"), wrong + 1);
    EXPECT_TRUE(marked(plain.get(), "mini_fd_mark_wrong"));
    EXPECT_TRUE(marked(odd.get(), "mini_fd_mark_right"));
    EXPECT_FALSE(marked(plain.get(), "mini_fd_mark_right"));
    driver.stepSeconds(1.0);
    EXPECT_NEAR(game->getTimerBar()->getCurTime(), time - 1.0f, 0.02f);
    EXPECT_EQ(game->getGridsDone(), 2);
    EXPECT_FALSE(icons().empty());
}

TEST_F(MiniGameFindDiffTest, TapsBetweenPicturesMissAndAnEdgeGoesToTheEarlierPicture) {
    // 3 × 3: 96-wide pictures in 100 cells leave gaps of 4. 8 × 8: pictures
    // shrunk to 80 touch their neighbours.
    useData({{1, 3, 3, "mini_fd_pic05"}, {2, 8, 8, "mini_fd_pic05"}});
    open(32);
    miniGameFindDiff* game = findDiff();
    // A picture reaches 48 from its centre and its neighbour begins at 52, so 50 is the middle of
    // the gap.
    const engine::Vec2 gap = icons()[0]->getPosition() + engine::Vec2{50.0f, 0.0f};
    tapIconLayer(gap);
    EXPECT_FALSE(game->isAnswerLocked()) << "between two pictures";
    // Two answered grids finish level 1, and wrong ones count too; the third grid is level 2's 8 ×
    // 8.
    for (int i = 0; i < 2; ++i)
        answer(miniGameFindDiff::kTagSame);
    ASSERT_EQ(icons().size(), 64u);

    // The edge between cells 0 and 1 of the bottom row, and the corner of
    // cells 8, 9, 16, 17: the lower, then the left picture is judged.
    struct Case {
        std::size_t judged, other;
        engine::Vec2 offset;  // from the judged picture's centre
    };
    // Half a cell of 80 is 40. From cell 8, the first of the second row, 40 right and 40 up is the
    // corner it shares with 17.
    const Case cases[] = {{0, 1, {40.0f, 0.0f}}, {8, 17, {40.0f, 40.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judged);
        const engine::RefPtr<engine::Sprite> judged(icons()[c.judged].get());
        const engine::RefPtr<engine::Sprite> other(icons()[c.other].get());
        tapIconLayer(judged->getPosition() + c.offset);
        ASSERT_TRUE(game->isAnswerLocked());
        // The judged picture may happen to be the odd one, so the mark to expect depends on its
        // tag.
        EXPECT_TRUE(marked(judged.get(), judged->getTag() == miniGameFindDiff::kTagOdd
                                             ? "mini_fd_mark_right"
                                             : "mini_fd_mark_wrong"));
        // Only the cross is ruled out here: if the other picture is the odd one, it rightly gets
        // the ring.
        EXPECT_FALSE(marked(other.get(), "mini_fd_mark_wrong"));
        driver.stepSeconds(0.7 + 0.2 + 0.25);
    }
}

TEST_F(MiniGameFindDiffTest, EveryTwoGridsComeFromTheNextLevelUpToTen) {
    open(33);
    miniGameFindDiff* game = findDiff();
    // The shipped data: level n lays its own grid size.
    const int cols[] = {3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    const int rows[] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 8};
    for (int grid = 0; grid < 22; ++grid) {
        SCOPED_TRACE(grid);
        // Grids 0 and 1 are level 1, 2 and 3 level 2, and 18 and 19 level 10; grids 20 and 21
        // would be level 11 and stay at 10. At 1.15 s each, the 22 grids take about 25 s and fit
        // into the minute.
        const int level = std::min(10, grid / 2 + 1);
        EXPECT_EQ(game->getGridsDone(), grid);
        EXPECT_EQ(game->getCurLevel(), level);
        EXPECT_EQ(icons().size(), static_cast<std::size_t>(cols[level - 1] * rows[level - 1]));
        // Wrong answers move the levels on as much as right ones.
        answer(grid % 3 == 0 ? miniGameFindDiff::kTagSame : miniGameFindDiff::kTagOdd);
    }
    EXPECT_EQ(game->getGameState(), MINI_GAME_PLAYING);
}

TEST_F(MiniGameFindDiffTest, LevelsWithoutUsablePairsBorrowTheNearestAndEmptyGridsAreNeverLaid) {
    // Level 1's first pair has no columns, level 2 has none at all.
    useData({{1, 0, 3, "mini_fd_pic01"}, {1, 3, 3, "mini_fd_pic02"}, {3, 4, 4, "mini_fd_pic03"}});
    open(34);
    miniGameFindDiff* game = findDiff();
    EXPECT_EQ(game->getDiffGroups().size(), 2u);
    EXPECT_TRUE(loggedContaining("mini_fd_pic01_a.png has 0 columns and 3 rows; skipped"));
    // Two grids for each level: level 2 has no pair and borrows level 1's, level 3 uses its own,
    // and level 4 borrows from level 3.
    const char* expected[] = {"mini_fd_pic02_a", "mini_fd_pic02_a", "mini_fd_pic02_a",
                              "mini_fd_pic02_a", "mini_fd_pic03_a", "mini_fd_pic03_a",
                              "mini_fd_pic03_a", "mini_fd_pic03_a"};
    for (int grid = 0; grid < 8; ++grid) {
        SCOPED_TRACE(grid);
        ASSERT_NE(picture(miniGameFindDiff::kTagSame), nullptr) << "a grid is laid";
        EXPECT_EQ(picture(miniGameFindDiff::kTagSame)->getName(), expected[grid]);
        answer(miniGameFindDiff::kTagOdd);
    }
    EXPECT_EQ(game->getScore(), 80);

    struct Case {
        int wanted, used;
    };
    // Level 2 lies one away from both 1 and 3, and the lower one is taken.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{10, 3}})
        EXPECT_EQ(game->playableLevel(c.wanted), c.used) << c.wanted;
    close();
    useData({{4, 3, 3, "mini_fd_pic04"}});
    open(35);
    EXPECT_EQ(findDiff()->playableLevel(1), 4) << "only a higher level has pairs";
    EXPECT_EQ(icons().size(), 9u);
}

TEST_F(MiniGameFindDiffTest, TheEndIsReportedOnceAndLateTapsScoreNothing) {
    open(36);
    miniGameFindDiff* game = findDiff();
    const engine::RefPtr<miniGameFindDiff> held(game);
    answer(miniGameFindDiff::kTagOdd);
    // Runs the clock out 0.3 s after the next tap, before the 0.7 s are over, so the game ends
    // with a grid change still pending.
    game->getTimerBar()->setCurTime(0.3f);
    const engine::RefPtr<engine::Sprite> odd(picture(miniGameFindDiff::kTagOdd));
    tapPicture(odd.get());
    driver.stepSeconds(0.4);
    ASSERT_EQ(game->getGameState(), MINI_GAME_OVER);
    // Two right answers make 20, and the score is stored although the target of 300 is missed.
    EXPECT_EQ(stored(miniGameFindDiff::kGameId), "20");
    // The pending grid change plays out behind the game-over box; a tap on
    // its odd picture scores nothing.
    driver.stepSeconds(1.5);
    ASSERT_NE(picture(miniGameFindDiff::kTagOdd), nullptr);
    tapPicture(picture(miniGameFindDiff::kTagOdd));
    driver.stepFrames(2);
    EXPECT_EQ(game->getScore(), 20);
    EXPECT_EQ(gameOverScreens(), 1);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
    EXPECT_TRUE(loggedContaining("minigame 4: score 20 target 300 failed"));
}

TEST_F(MiniGameFindDiffTest, TheBotWinsWithinFortySecondsAndIdleOrWrongPlayersLose) {
    open(37);
    miniGameFindDiff* game = findDiff();
    const engine::RefPtr<miniGameFindDiff> held(game);
    FindDiffBot bot(driver);
    // About a grid a second, every one right: the target falls well inside the minute.
    const float frame = 1.0f / 60.0f;
    // The bot acts before each frame is drawn. The loop stops at the target, so that the clock can
    // be read at that moment; play() then runs on to the end of the game.
    while (game->getScore() < 300 && game->getTimerBar()->getCurTime() > 0.0f) {
        bot.act(game, frame);
        engine::Director::getInstance()->drawFrame(frame);
    }
    EXPECT_GT(game->getTimerBar()->getCurTime(), 60.0f - 40.0f) << "300 reached by 40 s";
    ASSERT_TRUE(bot.play(game, 70.0));
    EXPECT_GE(game->getScore(), 300);
    // A right grid brings ten points, so grids answered wrong would pull the score below ten for
    // each grid done.
    EXPECT_GE(game->getScore(), game->getGridsDone() * 10) << "no grid answered wrong";
    EXPECT_NE(driver.find("mini_txt_success"), nullptr);
    EXPECT_EQ(stored(miniGameFindDiff::kGameId), std::to_string(game->getScore()));
    close();

    // The same seed as the game just won, this time without a tap; 61 s go past the end of the
    // minute.
    open(37);
    driver.stepSeconds(61.0);
    EXPECT_EQ(findDiff()->getGameState(), MINI_GAME_OVER);
    EXPECT_EQ(findDiff()->getScore(), 0);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
    close();

    open(38);
    FindDiffBot wrong(driver, true);
    ASSERT_TRUE(wrong.play(findDiff(), 70.0));
    EXPECT_EQ(findDiff()->getScore(), 0);
    // Shows that the zero comes from wrong answers given all through the game, not from a bot that
    // never tapped.
    EXPECT_GT(findDiff()->getGridsDone(), 30);
    EXPECT_NE(driver.find("mini_txt_failed"), nullptr);
}

}  // namespace
