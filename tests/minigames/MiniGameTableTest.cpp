// Each id opens its own game with its own target.

#include <gtest/gtest.h>

#include <string>

#include "minigames/miniGameTable.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigame_test {
namespace {

class MiniGameTableTest : public MiniGameFixture {};

TEST_F(MiniGameTableTest, EveryIdOpensItsOwnGame) {
    struct Case {
        int id;
        const char* game;
        int target;
    };
    // The expected targets are written out here instead of read from the table, so a changed or
    // swapped table entry fails the test.
    const Case cases[] = {
        {0, "miniGameJewels", 3900},  {1, "miniGameHamster", 900},  {2, "miniGameFlyBird", 300},
        {3, "miniGameAirJump", 5000}, {4, "miniGameFindDiff", 300}, {5, "miniGameFishing", 500},
        {6, "miniGameKrakout", 900},  {7, "miniGameDart", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        openList();
        shared->openMiniGame(c.id);
        driver.stepFrames(1);
        miniBaseGame* running = anyGame();
        // A missing game stops the whole test, because the lines below use the pointer; a wrong
        // name, index or target lets the remaining ids run.
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->getName(), c.game);
        EXPECT_EQ(running->getGameIndex(), c.id);
        // The target is checked in the running game and then in the table entry for the same id.
        EXPECT_EQ(running->getTargetScore(), c.target);
        EXPECT_EQ(miniGameTable::get(c.id).targetScore, c.target);
        shared->closeMiniGames();
        driver.stepFrames(1);
    }
}

}  // namespace
}  // namespace minigame_test
