/*
 * Maps a game id to its target score, sprite sheet and maker. A row's position in the array is its
 * id, so moving a row changes which game an id opens and which target it is judged by.
 */
#include "minigames/miniGameTable.h"

#include "minigames/miniGameAirJump.h"
#include "minigames/miniGameDart.h"
#include "minigames/miniGameFindDiff.h"
#include "minigames/miniGameFishing.h"
#include "minigames/miniGameFlyBird.h"
#include "minigames/miniGameHamster.h"
#include "minigames/miniGameJewels.h"
#include "minigames/miniGameKrakout.h"

namespace {

// Gives every maker the same return type, since a pointer to a function returning a derived game
// does not convert to Entry's pointer type.
template <typename Game>
miniBaseGame* game() {
    return Game::create();
}

// One row per id.
const miniGameTable::Entry kEntries[miniGameTable::kGameCount] = {
    {3900, "MiniGames/miniJewels.plist", game<miniGameJewels>},
    {900, "MiniGames/miniHamster.plist", game<miniGameHamster>},
    {300, "MiniGames/miniFlyBird.plist", game<miniGameFlyBird>},
    {5000, "MiniGames/miniAirJump.plist", game<miniGameAirJump>},
    {300, "MiniGames/miniFindDiff.plist", game<miniGameFindDiff>},
    {500, "MiniGames/miniFishing.plist", game<miniGameFishing>},
    {900, "MiniGames/miniKrakout.plist", game<miniGameKrakout>},
    {400, "MiniGames/miniDart.plist", game<miniGameDart>},
};

}  // namespace

// Normalising keeps the index inside the array: -1 and 8 both read row 0.
const miniGameTable::Entry& miniGameTable::get(int id) {
    return kEntries[normalise(id)];
}
