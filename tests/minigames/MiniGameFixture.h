#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/files/UserSettings.h"
#include "engine/scene/Layer.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniSound.h"
#include "support/GameScreenFixture.h"
#include "tests/minigames/ShellBot.h"
#include "tests/minigames/miniGameShell.h"

namespace minigame_test {

// The mini-games opened as a host opens them, on the compiled pack: sound
// on, English, scale 1, the root's back-key listener handed over; every
// call-back value is written down with the game time it came at.
class MiniGameFixture : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        if (IsSkipped()) return;
        // The dummy audio driver never finishes a sound: free the channels.
        engine::AudioEngine::getInstance().stopAllEffects();
        shared = miniGameShared::getInstance();
        shared->setIsSound(true);
        shared->setCurLanguage(0);
        shared->setCurGameScale(1.0f);
    }
    void TearDown() override {
        miniGameShared::destroyInstance();
        miniSound::destroyInstance();
        GameScreenFixture::TearDown();
    }

    miniGameShared::Callback recorder() {
        return [this](int result) {
            results.push_back(result);
            resultTimes.push_back(now());
        };
    }
    double now() const { return static_cast<double>(engine::Clock::nowMilliseconds()) / 1000.0; }
    // Every id plays the stand-in game, so a test of the framework does not
    // hang on any one game's rules.
    void playShells() {
        shared->setGameMaker([](int id) { return miniGameShell::create(id); });
    }
    // The stand-in's bot, for a mini-game player in a test that plays shells.
    static std::unique_ptr<bots::MiniGameBot> shellBot(miniBaseGame*, bots::BotHands& hands) {
        return std::make_unique<ShellBot>(hands);
    }
    void openList() { shared->openMiniGameSelector(recorder(), root->getKeyboard()); }
    void openSlot() { shared->openMiniGameSelSlot(recorder(), root->getKeyboard()); }
    // From the list into game `id` (whichever it is), up to the start of play (2.8 s).
    void openGame(int id) {
        openList();
        driver.stepSeconds(0.4);
        ASSERT_TRUE(driver.tap("mini_ss_btn_" + std::to_string(id + 1)));
        driver.stepSeconds(0.35);
        ASSERT_NE(anyGame(), nullptr);
        ASSERT_TRUE(
            driver.stepUntil([&] { return anyGame()->getGameState() == MINI_GAME_PLAYING; }, 3.0));
    }
    miniGameShell* game() const { return driver.find<miniGameShell>("miniGameShell"); }
    // The running game, whichever it is.
    miniBaseGame* anyGame() const {
        engine::Layer* overlay = shared->getGlobalLayer();
        if (!overlay) return nullptr;
        for (engine::Node* child : overlay->getChildren())
            if (auto* running = dynamic_cast<miniBaseGame*>(child)) return running;
        return nullptr;
    }
    // Taps the star until the target is reached (the round then ends).
    void winShell() {
        for (int i = 0;
             i < miniGameShell::kTapsToWin && game()->getGameState() == MINI_GAME_PLAYING; ++i) {
            ASSERT_TRUE(driver.tap("mini_shell_star"));
            driver.stepFrames(1);
        }
    }
    bool overlayOpen() const { return driver.find("miniGameOverlay") != nullptr; }
    static std::string stored(int index) {
        return engine::UserSettings::getInstance().getStringForKey(
            "mgame_high_score_" + std::to_string(index), "absent");
    }

    miniGameShared* shared = nullptr;
    std::vector<int> results;
    std::vector<double> resultTimes;
};

}  // namespace minigame_test
