#pragma once

#include <memory>

#include "bots/BotHands.h"
#include "bots/MiniGameBot.h"

namespace bots {

// Which bot plays which mini-game id. An id without a bot of its own opens
// the stand-in game, so it gets the stand-in's bot.
class MiniGameBots {
public:
    static std::unique_ptr<MiniGameBot> create(int gameId, BotHands& hands);
};

}  // namespace bots
