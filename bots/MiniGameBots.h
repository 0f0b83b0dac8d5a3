#pragma once

#include <memory>

#include "bots/BotHands.h"
#include "bots/MiniGameBot.h"

namespace bots {

// Which bot plays which mini-game id.
class MiniGameBots {
public:
    // The bot of game `gameId` (ids other than 1 … 7 are game 0).
    static std::unique_ptr<MiniGameBot> create(int gameId, BotHands& hands);
};

}  // namespace bots
