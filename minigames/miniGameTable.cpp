#include "minigames/miniGameTable.h"

#include "minigames/miniGameAirJump.h"
#include "minigames/miniGameFlyBird.h"
#include "minigames/miniGameHamster.h"
#include "minigames/miniGameKrakout.h"
#include "minigames/miniGameShell.h"

namespace {

template <int kId>
miniBaseGame* shell() {
    return miniGameShell::create(kId);
}

template <typename Game>
miniBaseGame* game() {
    return Game::create();
}

// One row per id; a game's row names its own class once it exists.
const miniGameTable::Entry kEntries[miniGameTable::kGameCount] = {
    {3900, "MiniGames/miniJewels.plist", shell<0>},
    {900, "MiniGames/miniHamster.plist", game<miniGameHamster>},
    {300, "MiniGames/miniFlyBird.plist", game<miniGameFlyBird>},
    {5000, "MiniGames/miniAirJump.plist", game<miniGameAirJump>},
    {300, "MiniGames/miniFindDiff.plist", shell<4>},
    {500, "MiniGames/miniFishing.plist", shell<5>},
    {900, "MiniGames/miniKrakout.plist", game<miniGameKrakout>},
    {400, "MiniGames/miniDart.plist", shell<7>},
};

}  // namespace

const miniGameTable::Entry& miniGameTable::get(int id) {
    return kEntries[normalise(id)];
}
