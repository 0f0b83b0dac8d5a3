/*
 * Builds single screens and dialogs from a short text such as "stage:dashu". The text is split at
 * its first colon: the name picks a row of a fixed table, and the rest goes to that row's builder
 * function. Screens with an id are made through SceneManager::execute, while most dialogs are put
 * on an empty PreviewLayer. Builders set up the shared state their screen reads, such as the
 * chosen patient, before they open it. A builder refuses an unusable argument before it touches
 * the stage, so a typing mistake leaves the present screen alone.
 */
#include "app/ScreenPreviews.h"

#include <algorithm>
#include <cstdlib>

#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"
#include "minigames/miniGameSelector.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "platform/UIPromote.h"
#include "platform/UIRateUs.h"
#include "platform/UIVideo.h"
#include "screens/UIHead.h"
#include "screens/UIResult.h"
#include "screens/UIReward.h"
#include "screens/UISign.h"
#include "screens/UIXunWen.h"

namespace {

// A screen the scene manager builds by id, taking no argument.
template <ExecuteType kType>
bool screenById(const std::string&, std::string*) {
    // The id is a template argument, so each screen gets a plain function that fits the table's
    // function pointer without a wrapper of its own.
    SceneManager::getInstance()->execute(kType, nullptr);
    return true;
}

bool layoutFile(const std::string& arg, std::string* error) {
    if (arg.empty()) {
        *error = "layout needs a file, e.g. layout:UIFile/UIHall.csb";
        return false;
    }
    // show has already cleared the root layer by the time a load fails, so the old screen is gone
    // in that case too.
    if (!PreviewLayer::show(arg)) {
        *error = "cannot load the layout " + arg;
        return false;
    }
    return true;
}

// The title with its back key pressed: the quit dialog over it.
bool quitDialog(const std::string&, std::string*) {
    SceneManager::getInstance()->execute(ExecuteHead, nullptr);
    BaseLayer* title = SceneManager::getInstance()->getCurrentScreen();
    if (!title) return false;
    // Calls the title's own handler directly, without going through the key listener or the layer
    // list.
    title->backKeyPressed();
    return true;
}

// The title with its free-gems list open, popped out of its button.
bool promoteList(const std::string&, std::string* error) {
    SceneManager::getInstance()->execute(ExecuteHead, nullptr);
    BaseLayer* title = SceneManager::getInstance()->getCurrentScreen();
    // The conditional folds two failures into one test: no title on stage, or no list built.
    UIPromote* promote = title ? UIPromote::create() : nullptr;
    if (!promote) {
        *error = "cannot build the free-gems list";
        return false;
    }
    title->addChild(promote);
    // 320 is the middle of the 640-wide design.
    promote->createInAnimate({320.0f, 480.0f}, nullptr);
    return true;
}

// Chooses the patient of resource path `arg`, as the hall does.
bool choosePatient(const std::string& arg, std::string* error) {
    QFGameShared* shared = QFGameShared::getInstance();
    for (int index = 0; index < QFGameShared::kMaxSeatedPatients; ++index) {
        // There is no lookup by path, so each index is selected in turn and its path read back. A
        // match returns at once and so leaves that patient selected.
        shared->setRoleResPath(index);
        if (!arg.empty() && shared->getRoleResPath() == arg) return true;
    }
    // The search has moved the selection to the last index, so it is put back to the first one. An
    // empty argument matches nothing and ends here as well.
    shared->setRoleResPath(0);
    *error = "no patient '" + arg + "'; known: dashu, cs, player, gw, rz, rzr";
    return false;
}

template <bool kNotice>
bool stageScreen(const std::string& arg, std::string* error) {
    if (!choosePatient(arg, error)) return false;
    // Written for both values, so a notice preview does not leave the flag on for a later plain
    // one. It is set before execute, while the screen is still to be built.
    QFGameShared::getInstance()->setIsShowRoleNotice(kNotice);
    SceneManager::getInstance()->execute(ExecuteSelStage, nullptr);
    return true;
}

// The unlock dialog over an empty screen, opened from the lock cover of a
// tool-bar panel "dj_NAME" in the middle of the screen.
bool unlockDialog(const std::string& arg, std::string* error) {
    if (arg.empty()) {
        *error = "xunwen needs an instrument, e.g. xunwen:jgq";
        return false;
    }
    PreviewLayer* screen = PreviewLayer::show();
    UIXunWen* dialog = screen ? UIXunWen::create() : nullptr;
    if (!dialog) {
        *error = "cannot build the unlock dialog";
        return false;
    }
    // For "jgq" this makes a panel "dj_jgq" with a child "Panel_Lock". The lock is under its named
    // panel, and the panel on the screen, before the dialog receives the lock, so both its parent
    // and its place on the screen are known by then.
    engine::Layout* panel = engine::Layout::create();
    panel->setName("dj_" + arg);
    panel->setPosition(320.0f, 200.0f);
    engine::Layout* lock = engine::Layout::create();
    lock->setName("Panel_Lock");
    panel->addChild(lock);
    screen->addChild(panel);
    dialog->createInAnimate(lock, [](engine::Widget*, bool unlocked) {
        engine::log("preview: unlock dialog call-back (%s)", unlocked ? "unlocked" : "locked");
    });
    // Added after createInAnimate, the same order as when the operation screen opens this dialog.
    screen->addChild(dialog);
    return true;
}

bool emptyScreen(const std::string&, std::string*) {
    return PreviewLayer::show() != nullptr;
}

engine::Vec2 visibleCentre() {
    // Uses the visible size in design units, not pixels: 640 x 1136 gives (320, 568).
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return {visible.width * 0.5f, visible.height * 0.5f};
}

// "1" or "2": the balloon ending or the photo ending.
bool resultScreen(const std::string& arg, std::string* error) {
    if (arg != "1" && arg != "2") {
        *error = "result takes its kind: result:1 (balloons) or result:2 (photo)";
        return false;
    }
    PreviewLayer* screen = PreviewLayer::show();
    UIResult* result = screen ? UIResult::create() : nullptr;
    if (!result) return false;
    screen->addChild(result);
    // The layer is added first and initialised second, as at the end of a real stage. Neither the
    // balloon nor the photo call-back is installed here.
    result->initLayer(arg == "1" ? 1 : 2);
    return true;
}

// The gem pop-up for ARG gems (1 to 999), plain or in the tips style.
template <bool kTips>
bool gemReward(const std::string& arg, std::string* error) {
    const int amount = std::atoi(arg.c_str());
    // The digit check is needed because atoi stops at the first odd character: "12x" reads as 12
    // and would pass the range test alone. An empty argument reads as 0 and fails the range.
    if (amount < 1 || amount > 999 || arg.find_first_not_of("0123456789") != std::string::npos) {
        *error = "the reward takes its number of gems, 1 to 999, e.g. reward:3";
        return false;
    }
    PreviewLayer* screen = PreviewLayer::show();
    UIReward* reward = screen ? UIReward::create() : nullptr;
    if (!reward) return false;
    screen->addChild(reward);
    reward->createAnimate(amount, visibleCentre(), kTips);
    return true;
}

// Placed as the hall and the operation screen place it.
bool videoButton(const std::string&, std::string*) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    PreviewLayer* screen = PreviewLayer::show();
    // Centred, 42 units below the top edge: a visible size of 640 x 1136 puts it at (320, 1094).
    UIVideo* video =
        screen ? UIVideo::create({visible.width * 0.5f, visible.height - 42.0f}) : nullptr;
    if (!video) return false;
    screen->addChild(video);
    return true;
}

bool rateUs(const std::string&, std::string*) {
    PreviewLayer* screen = PreviewLayer::show();
    UIRateUs* dialog = screen ? UIRateUs::create() : nullptr;
    if (!dialog) return false;
    // The dialog is prepared before it joins the screen, whereas the reward pop-up is added first
    // and animated afterwards.
    dialog->createInAnimate(visibleCentre());
    screen->addChild(dialog);
    return true;
}

// Which way into the mini-games openMiniGames takes: the list, the slot machine, or one game by
// its id.
enum class MiniGamesOpening { List, Slot, Alone };

// The mini-games over an empty screen, as the hall opens them (its back key
// handed over, the sound on); the results are logged. `id` is the game opened
// alone.
miniGameShared* openMiniGames(MiniGamesOpening opening, int id = 0) {
    BaseLayer* screen = PreviewLayer::show();
    if (!screen) return nullptr;
    miniGameShared* shared = miniGameShared::getInstance();
    // Sound, scale and unlock picture live in the shared object, so they are set before one of the
    // open calls below.
    shared->setIsSound(true);
    shared->setCurGameScale(1.0f);
    // A reward picture as the unlock dialog hands one over.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIXunWen.plist");
    // The frame is looked up by name, so the plist above has to be loaded first.
    shared->setUnlockIcon(engine::Sprite::createWithSpriteFrameName("hl_jgq.png"));
    auto report = [](int result) { engine::log("preview: mini-games answered %d", result); };
    engine::EventListenerKeyboard* keys = SceneManager::getInstance()->getKeyboard();
    switch (opening) {
        case MiniGamesOpening::List:
            shared->openMiniGameSelector(report, keys);
            break;
        case MiniGamesOpening::Slot:
            shared->openMiniGameSelSlot(report, keys);
            break;
        case MiniGamesOpening::Alone:
            shared->openMiniGameAlone(id, report, keys);
            break;
    }
    // The open calls' outcome is read from the shared object: a null global layer means that no
    // overlay is up.
    return shared->getGlobalLayer() ? shared : nullptr;
}

bool miniSelector(const std::string&, std::string*) {
    return openMiniGames(MiniGamesOpening::List) != nullptr;
}

bool miniSlot(const std::string&, std::string*) {
    return openMiniGames(MiniGamesOpening::Slot) != nullptr;
}

// A game id 0 … 7 from ARG of preview `name`; -1 with `error` set otherwise.
int miniGameId(const char* name, const std::string& arg, std::string* error) {
    const int id = arg.empty() ? -1 : std::atoi(arg.c_str());
    // The digit check catches what atoi lets through: "abc" reads as 0 and "3a" as 3, both valid
    // ids by range alone. An empty argument is turned into -1 instead of game 0.
    if (id < 0 || id >= miniGameTable::kGameCount ||
        arg.find_first_not_of("0123456789") != std::string::npos) {
        *error = std::string(name) + " needs a game id 0 … 7, e.g. " + name + ":3";
        return -1;
    }
    return id;
}

// Game ARG alone in the overlay, with no selection screen before it.
bool miniGameAlone(const std::string& arg, std::string* error) {
    const int id = miniGameId("minigame", arg, error);
    // The test on the id comes first, so a bad id does not clear the stage.
    return id >= 0 && openMiniGames(MiniGamesOpening::Alone, id) != nullptr;
}

// Game ARG straight from the list, as a tap on its button would open it.
bool miniGame(const std::string& arg, std::string* error) {
    const int id = miniGameId("mini", arg, error);
    if (id < 0) return false;
    miniGameShared* shared = openMiniGames(MiniGamesOpening::List);
    if (!shared) return false;
    auto* selector = dynamic_cast<miniGameSelector*>(
        shared->getGlobalLayer()->getChildByName("miniGameSelector"));
    // The tap is replayed on the selector itself. The cast gives null for a missing child or one
    // of another type, and the list then stays as it was opened.
    if (selector) selector->onClickTagGameBtn(id);
    return true;
}

// The game-over screen of game 0 won (its target reached) or lost.
bool miniGameOver(const std::string& arg, std::string* error) {
    if (arg != "win" && arg != "lose") {
        *error = "gameover needs win or lose, e.g. gameover:win";
        return false;
    }
    // Game 0 is opened through the normal route first, since the game-over screen belongs to the
    // overlay that this puts up.
    if (!miniGame("0", error)) return false;
    miniGameShared* shared = miniGameShared::getInstance();
    const int target = miniGameTable::get(0).targetScore;
    // Winning passes exactly the target score; losing passes a third of it, rounded down, so a
    // target of 100 would give 33.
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
    // Built on the first call and kept until the program ends, so the pointers that find returns
    // into it stay valid. A null second column means that build refuses an argument for that row.
    static const std::vector<Entry> entries = {
        {"empty", nullptr, "an empty screen", emptyScreen},
        {"gameover", "win|lose", "the mini-games' game-over screen of game 0", miniGameOver},
        {"hall", nullptr, "the waiting hall (patients arrive from 3 s on)",
         screenById<ExecuteHall>},
        {"layout", "FILE", "any layout file; its widgets' touches are logged", layoutFile},
        {"mini", "ID", "mini-game ID (0 … 7) opened from the list", miniGame},
        {"minigame", "ID", "mini-game ID (0 … 7) alone, without the list", miniGameAlone},
        {"minigames", nullptr, "the mini-games' list selector", miniSelector},
        {"notice", "PATH", "the stage selection of patient PATH with its notice card",
         stageScreen<true>},
        {"promote", nullptr, "the free-gems list over the title", promoteList},
        {"quit", nullptr, "the quit dialog over the title", quitDialog},
        {"rateus", nullptr, "the rate-us dialog", rateUs},
        {"result", "KIND", "the end of a stage: 1 balloons, 2 the photo and stickers",
         resultScreen},
        {"reward", "N", "the gem pop-up for N gems", gemReward<false>},
        {"sign", nullptr, "the sticker picker", signPicker},
        {"slot", nullptr, "the mini-games' slot machine", miniSlot},
        {"splash", nullptr, "the splash screen (hands over after 3 s)", screenById<ExecuteSplash>},
        {"stage", "PATH", "the stage selection of patient PATH (dashu, cs, ...)",
         stageScreen<false>},
        {"tips", "N", "the gem pop-up for N gems in the tips style", gemReward<true>},
        {"title", nullptr, "the title screen", screenById<ExecuteHead>},
        {"video", nullptr, "the rewarded-video button", videoButton},
        {"xunwen", "NAME", "the unlock dialog of the instrument dj_NAME", unlockDialog},
    };
    return entries;
}

const ScreenPreviews::Entry* ScreenPreviews::find(const std::string& spec) {
    // Without a colon, substr takes the whole text. Names are compared in full, so "mini:3" finds
    // "mini" and not "minigame".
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
    // Only the first colon splits, so later ones stay part of the argument.
    const std::string arg = colon == std::string::npos ? std::string() : spec.substr(colon + 1);
    // An empty argument passes, so "hall:" works like "hall". A missing argument is left for the
    // builder to refuse, as it knows what to ask for.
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
        // Pads the name to a column of 18, or to two spaces past a longer one: "hall" fills up to
        // 18, while "gameover:win|lose" has 17 characters and becomes 19.
        name.resize(std::max<std::size_t>(name.size() + 2, 18), ' ');
        out += indent + name + entry.what + "\n";
    }
    return out;
}
