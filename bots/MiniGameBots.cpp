#include "bots/MiniGameBots.h"

#include "bots/HamsterBot.h"
#include "bots/KrakoutBot.h"
#include "bots/ShellBot.h"

namespace bots {

namespace {

struct Row {
    int gameId;
    std::unique_ptr<MiniGameBot> (*create)(BotHands& hands);
};

// One row per game with a bot of its own.
constexpr Row kBots[] = {
    {1,
     [](BotHands& hands) -> std::unique_ptr<MiniGameBot> {
         return std::make_unique<HamsterBot>(hands);
     }},
    // Fetching gifts wins sooner than keeping the ball alone.
    {6,
     [](BotHands& hands) -> std::unique_ptr<MiniGameBot> {
         return std::make_unique<KrakoutBot>(hands, true);
     }},
};

}  // namespace

std::unique_ptr<MiniGameBot> MiniGameBots::create(int gameId, BotHands& hands) {
    for (const Row& row : kBots)
        if (row.gameId == gameId) return row.create(hands);
    return std::make_unique<ShellBot>(hands);
}

}  // namespace bots
