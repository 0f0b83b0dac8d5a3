#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bots/BotHands.h"
#include "bots/Finger.h"
#include "bots/MiniGameBot.h"

namespace bots {

// Plays the mini-games open in the overlay to their end, as a child would:
// it starts a slot machine's reel, lets the game's bot play it (or leaves
// the game alone until its time runs out), and confirms the game-over screen
// once its OK button takes touches. Everything goes through the hands.
class MiniGamePlayer {
public:
    // Win: the game's bot plays. Idle: one tap once play has begun (a game
    // may wait for a first touch to start its clock), then nothing.
    enum class Mode { Win, Idle };
    struct Outcome {
        int gameId = 0;
        int score = 0;
        int target = 0;
        bool success = false;
    };

    // With `waitForOpening` the mini-games may still be about to open (a
    // button's press animation plays first): the player waits for them.
    MiniGamePlayer(BotHands& hands, Mode mode, bool waitForOpening = false)
        : _hands(hands), _finger(hands), _mode(mode), _opened(!waitForOpening) {}

    // Picks the bot of a game; by default the game id's own (MiniGameBots).
    // The framework's tests, which play a stand-in under every id, give the
    // stand-in's.
    using BotMaker =
        std::function<std::unique_ptr<MiniGameBot>(miniBaseGame* game, BotHands& hands)>;
    void setBotMaker(BotMaker maker) { _botMaker = std::move(maker); }

    // One look and at most one answer, before a frame `dt` seconds after the
    // last. False once the mini-games are closed (at once when none are open
    // and it was not told to wait).
    bool step(float dt);
    // Set once a game ended.
    const std::optional<Outcome>& getOutcome() const { return _outcome; }
    // What shows, for a progress or stuck message: "slot machine",
    // "mini-game list", "minigame N", "game over", or "no mini-game".
    std::string where() const;

private:
    BotHands& _hands;
    Finger _finger;
    Mode _mode;
    bool _opened;  // the overlay was seen (or not waited for)
    bool _idleTapped = false;
    std::unique_ptr<MiniGameBot> _bot;
    BotMaker _botMaker;
    float _shown = 0.0f;  // seconds the current screen has shown
    std::string _lastWhere;
    std::optional<Outcome> _outcome;
};

}  // namespace bots
