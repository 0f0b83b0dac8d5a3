#include "app/ScreenPreviews.h"

#include <algorithm>
#include <cstdlib>

#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "minigames/miniGameSelector.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "screens/UISign.h"

namespace {

// A screen the scene manager builds by id, taking no argument.
template <ExecuteType kType>
bool screenById(const std::string&, std::string*) {
    SceneManager::getInstance()->execute(kType, nullptr);
    return true;
}

bool layoutFile(const std::string& arg, std::string* error) {
    if (arg.empty()) {
        *error = "layout needs a file, e.g. layout:UIFile/UIHall.csb";
        return false;
    }
    if (!PreviewLayer::show(arg)) {
        *error = "cannot load the layout " + arg;
        return false;
    }
    return true;
}

bool emptyScreen(const std::string&, std::string*) {
    return PreviewLayer::show() != nullptr;
}

// The mini-games over an empty screen, as the hall opens them (its back key
// handed over, the sound on); the results are logged.
miniGameShared* openMiniGames(bool slot) {
    BaseLayer* screen = PreviewLayer::show();
    if (!screen) return nullptr;
    miniGameShared* shared = miniGameShared::getInstance();
    shared->setIsSound(true);
    shared->setCurGameScale(1.0f);
    // A reward picture as the unlock dialog hands one over.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIXunWen.plist");
    shared->setUnlockIcon(engine::Sprite::createWithSpriteFrameName("hl_jgq.png"));
    auto report = [](int result) { engine::log("preview: mini-games answered %d", result); };
    if (slot)
        shared->openMiniGameSelSlot(report, SceneManager::getInstance()->getKeyboard());
    else
        shared->openMiniGameSelector(report, SceneManager::getInstance()->getKeyboard());
    return shared->getGlobalLayer() ? shared : nullptr;
}

bool miniSelector(const std::string&, std::string*) {
    return openMiniGames(false) != nullptr;
}

bool miniSlot(const std::string&, std::string*) {
    return openMiniGames(true) != nullptr;
}

// Game ARG straight from the list, as a tap on its button would open it.
bool miniGame(const std::string& arg, std::string* error) {
    const int id = arg.empty() ? -1 : std::atoi(arg.c_str());
    if (id < 0 || id >= miniGameTable::kGameCount ||
        arg.find_first_not_of("0123456789") != std::string::npos) {
        *error = "mini needs a game id 0 … 7, e.g. mini:3";
        return false;
    }
    miniGameShared* shared = openMiniGames(false);
    if (!shared) return false;
    auto* selector = dynamic_cast<miniGameSelector*>(
        shared->getGlobalLayer()->getChildByName("miniGameSelector"));
    if (selector) selector->onClickTagGameBtn(id);
    return true;
}

// The game-over screen of game 0 won (its target reached) or lost.
bool miniGameOver(const std::string& arg, std::string* error) {
    if (arg != "win" && arg != "lose") {
        *error = "gameover needs win or lose, e.g. gameover:win";
        return false;
    }
    if (!miniGame("0", error)) return false;
    miniGameShared* shared = miniGameShared::getInstance();
    const int target = miniGameTable::get(0).targetScore;
    shared->showMiniGameOver(arg == "win" ? target : target / 3);
    return true;
}

bool signPicker(const std::string&, std::string*) {
    BaseLayer* screen = PreviewLayer::show();
    UISign* picker = screen ? UISign::create() : nullptr;
    if (!picker) return false;
    screen->addChild(picker);
    return true;
}

}  // namespace

// One row per screen or dialog; keep them in alphabetical order.
const std::vector<ScreenPreviews::Entry>& ScreenPreviews::all() {
    static const std::vector<Entry> entries = {
        {"empty", nullptr, "an empty screen", emptyScreen},
        {"gameover", "win|lose", "the mini-games' game-over screen of game 0", miniGameOver},
        {"layout", "FILE", "any layout file; its widgets' touches are logged", layoutFile},
        {"mini", "ID", "mini-game ID (0 … 7) opened from the list", miniGame},
        {"minigames", nullptr, "the mini-games' list selector", miniSelector},
        {"sign", nullptr, "the sticker picker", signPicker},
        {"slot", nullptr, "the mini-games' slot machine", miniSlot},
        {"splash", nullptr, "the splash screen (hands over after 3 s)", screenById<ExecuteSplash>},
    };
    return entries;
}

const ScreenPreviews::Entry* ScreenPreviews::find(const std::string& spec) {
    const std::string name = spec.substr(0, spec.find(':'));
    for (const Entry& entry : all())
        if (name == entry.name) return &entry;
    return nullptr;
}

bool ScreenPreviews::build(const std::string& spec, std::string* error) {
    const Entry* entry = find(spec);
    if (!entry) {
        *error = "no preview named '" + spec.substr(0, spec.find(':')) + "'; known:\n" + list();
        return false;
    }
    const std::size_t colon = spec.find(':');
    const std::string arg = colon == std::string::npos ? std::string() : spec.substr(colon + 1);
    if (!entry->argument && !arg.empty()) {
        *error = std::string(entry->name) + " takes no argument";
        return false;
    }
    return entry->build(arg, error);
}

std::string ScreenPreviews::list(const std::string& indent) {
    std::string out;
    for (const Entry& entry : all()) {
        std::string name = entry.name;
        if (entry.argument) name += std::string(":") + entry.argument;
        name.resize(std::max<std::size_t>(name.size() + 2, 18), ' ');
        out += indent + name + entry.what + "\n";
    }
    return out;
}
