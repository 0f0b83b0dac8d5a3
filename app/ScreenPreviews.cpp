#include "app/ScreenPreviews.h"

#include <algorithm>

#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "screens/UIXunWen.h"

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

// Chooses the patient of resource path `arg`, as the hall does.
bool choosePatient(const std::string& arg, std::string* error) {
    QFGameShared* shared = QFGameShared::getInstance();
    for (int index = 0; index < QFGameShared::kMaxSeatedPatients; ++index) {
        shared->setRoleResPath(index);
        if (!arg.empty() && shared->getRoleResPath() == arg) return true;
    }
    shared->setRoleResPath(0);
    *error = "no patient '" + arg + "'; known: dashu, cs, player, gw, rz, rzr";
    return false;
}

template <bool kNotice>
bool stageScreen(const std::string& arg, std::string* error) {
    if (!choosePatient(arg, error)) return false;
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
    screen->addChild(dialog);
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
        {"hall", nullptr, "the waiting hall (patients arrive from 3 s on)",
         screenById<ExecuteHall>},
        {"layout", "FILE", "any layout file; its widgets' touches are logged", layoutFile},
        {"notice", "PATH", "the stage selection of patient PATH with its notice card",
         stageScreen<true>},
        {"splash", nullptr, "the splash screen (hands over after 3 s)", screenById<ExecuteSplash>},
        {"stage", "PATH", "the stage selection of patient PATH (dashu, cs, ...)",
         stageScreen<false>},
        {"xunwen", "NAME", "the unlock dialog of the instrument dj_NAME", unlockDialog},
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
