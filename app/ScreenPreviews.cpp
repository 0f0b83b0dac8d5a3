#include "app/ScreenPreviews.h"

#include <algorithm>
#include <cstdlib>

#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "engine/scene/Director.h"
#include "platform/UIPromote.h"
#include "platform/UIRateUs.h"
#include "platform/UIVideo.h"
#include "screens/UIHead.h"
#include "screens/UIResult.h"
#include "screens/UIReward.h"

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

// The title with its back key pressed: the quit dialog over it.
bool quitDialog(const std::string&, std::string*) {
    SceneManager::getInstance()->execute(ExecuteHead, nullptr);
    BaseLayer* title = SceneManager::getInstance()->getCurrentScreen();
    if (!title) return false;
    title->backKeyPressed();
    return true;
}

// The title with its free-gems list open, popped out of its button.
bool promoteList(const std::string&, std::string* error) {
    SceneManager::getInstance()->execute(ExecuteHead, nullptr);
    BaseLayer* title = SceneManager::getInstance()->getCurrentScreen();
    UIPromote* promote = title ? UIPromote::create() : nullptr;
    if (!promote) {
        *error = "cannot build the free-gems list";
        return false;
    }
    title->addChild(promote);
    promote->createInAnimate({320.0f, 480.0f}, nullptr);
    return true;
}

bool emptyScreen(const std::string&, std::string*) {
    return PreviewLayer::show() != nullptr;
}

engine::Vec2 visibleCentre() {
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
    result->initLayer(arg == "1" ? 1 : 2);
    return true;
}

// The gem pop-up for ARG gems (1 to 999), plain or in the tips style.
template <bool kTips>
bool gemReward(const std::string& arg, std::string* error) {
    const int amount = std::atoi(arg.c_str());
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
    UIVideo* video = screen ? UIVideo::create({visible.width * 0.5f, visible.height - 42.0f}) : nullptr;
    if (!video) return false;
    screen->addChild(video);
    return true;
}

bool rateUs(const std::string&, std::string*) {
    PreviewLayer* screen = PreviewLayer::show();
    UIRateUs* dialog = screen ? UIRateUs::create() : nullptr;
    if (!dialog) return false;
    dialog->createInAnimate(visibleCentre());
    screen->addChild(dialog);
    return true;
}

}  // namespace

// One row per screen or dialog; keep them in alphabetical order.
const std::vector<ScreenPreviews::Entry>& ScreenPreviews::all() {
    static const std::vector<Entry> entries = {
        {"empty", nullptr, "an empty screen", emptyScreen},
        {"layout", "FILE", "any layout file; its widgets' touches are logged", layoutFile},
        {"promote", nullptr, "the free-gems list over the title", promoteList},
        {"quit", nullptr, "the quit dialog over the title", quitDialog},
        {"rateus", nullptr, "the rate-us dialog", rateUs},
        {"result", "KIND", "the end of a stage: 1 balloons, 2 the photo and stickers", resultScreen},
        {"reward", "N", "the gem pop-up for N gems", gemReward<false>},
        {"splash", nullptr, "the splash screen (hands over after 3 s)", screenById<ExecuteSplash>},
        {"tips", "N", "the gem pop-up for N gems in the tips style", gemReward<true>},
        {"title", nullptr, "the title screen", screenById<ExecuteHead>},
        {"video", nullptr, "the rewarded-video button", videoButton},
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
