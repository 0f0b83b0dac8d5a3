#include "app/ScreenPreviews.h"

#include <algorithm>

#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "platform/UIPromote.h"
#include "screens/UIHead.h"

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

}  // namespace

// One row per screen or dialog; keep them in alphabetical order.
const std::vector<ScreenPreviews::Entry>& ScreenPreviews::all() {
    static const std::vector<Entry> entries = {
        {"empty", nullptr, "an empty screen", emptyScreen},
        {"layout", "FILE", "any layout file; its widgets' touches are logged", layoutFile},
        {"promote", nullptr, "the free-gems list over the title", promoteList},
        {"quit", nullptr, "the quit dialog over the title", quitDialog},
        {"splash", nullptr, "the splash screen (hands over after 3 s)", screenById<ExecuteSplash>},
        {"title", nullptr, "the title screen", screenById<ExecuteHead>},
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
