#include "bots/MiniGameBots.h"

#include "bots/AirJumpBot.h"
#include "bots/DartBot.h"
#include "bots/FindDiffBot.h"
#include "bots/FishingBot.h"
#include "bots/FlyBirdBot.h"
#include "bots/HamsterBot.h"
#include "bots/JewelsBot.h"
#include "bots/KrakoutBot.h"
#include "minigames/miniGameTable.h"

namespace bots {

namespace {

template <typename Bot>
std::unique_ptr<MiniGameBot> make(BotHands& hands) {
    return std::make_unique<Bot>(hands);
}

// Fetching gifts wins the brick breaker sooner than keeping the ball alone.
std::unique_ptr<MiniGameBot> krakout(BotHands& hands) {
    return std::make_unique<KrakoutBot>(hands, true);
}

// One row per game id.
constexpr std::unique_ptr<MiniGameBot> (*kBots[miniGameTable::kGameCount])(BotHands&) = {
    make<JewelsBot>,   make<HamsterBot>, make<FlyBirdBot>, make<AirJumpBot>,
    make<FindDiffBot>, make<FishingBot>, krakout,          make<DartBot>,
};

}  // namespace

std::unique_ptr<MiniGameBot> MiniGameBots::create(int gameId, BotHands& hands) {
    return kBots[miniGameTable::normalise(gameId)](hands);
}

}  // namespace bots
