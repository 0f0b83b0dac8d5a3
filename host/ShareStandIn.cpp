/*
 * Writes shares to disk and draws a menu and toasts where a phone would use its share package. A
 * share succeeds only after open() got a non-empty key and setServiceConfig() named that service.
 * shareDirect() and the menu's Share button both go through deliver(), which writes the files at
 * once and returns the outcome, and then report(), which passes it to the handler in a later call.
 * Cancelling skips deliver() and reports Cancelled. The menu and toast nodes are held here while
 * the overlay shows them.
 */
#include "host/ShareStandIn.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "host/HostDelay.h"
#include "host/HostOverlay.h"
#include "host/HostText.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMenuZ = 40;
constexpr int kToastZ = 50;

// Used in the log, the menu's title and content.json; a number without its own case, such as 5,
// gives "service 5".
std::string serviceName(int service) {
    switch (service) {
        case 23:
            return "WeChat";
        case 10:
            return "Facebook";
        default:
            return "service " + std::to_string(service);
    }
}

// A solid box at `rect` with `text` (if any) in the middle.
engine::Node* box(const engine::Rect& rect, const engine::Color4B& color, const std::string& text,
                  int pointSize) {
    engine::LayerColor* node = engine::LayerColor::create(color, rect.size.width, rect.size.height);
    node->setPosition(rect.origin);
    if (engine::Sprite* label = HostText::createLabel(text, pointSize, engine::Color3B::white())) {
        // The label's position counts from the box's own corner, not from the screen's.
        label->setPosition(rect.size.width * 0.5f, rect.size.height * 0.5f);
        node->addChild(label);
    }
    return node;
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Only the outbox path is built here; the folder itself appears with the first share, in
// deliver().
ShareStandIn::ShareStandIn(HostOverlay& overlay, std::string writableFolder)
    : _overlay(overlay),
      _outbox((fs::path(writableFolder) / kOutboxFolder).string()),
      _timers(engine::Node::create()) {}

ShareStandIn::~ShareStandIn() {
    _overlay.removePanel(_menu.get());
    _overlay.removePanel(_toast.get());
}

void ShareStandIn::open(const std::string& appKey) {
    // Opening again with an empty key closes the package, and later shares fail.
    _opened = !appKey.empty();
    engine::log("host: share package %s", _opened ? "opened" : "refused an empty app key");
}

void ShareStandIn::setServiceConfig(int service, const Dictionary& config) {
    // Replaces an earlier config of the same service. deliver() only asks whether an entry exists,
    // so even an empty dictionary sets the service up.
    _configs[service] = config;
}

void ShareStandIn::shareDirect(int service, const Dictionary& content, ResultHandler handler) {
    report(service, deliver(service, content), handler);
}

ShareStandIn::Result ShareStandIn::deliver(int service, const Dictionary& content) {
    if (!_opened || !_configs.count(service)) {
        engine::log("host: sharing to %s is not set up", serviceName(service).c_str());
        return Result::Failed;
    }
    std::error_code error;
    fs::path folder;
    // The empty path forces a first pass, then the lowest free number wins: with share-1 and
    // share-3 present, n stops at 2 and share-2 is taken. On an error exists() gives false, which
    // ends the search.
    for (int n = 1; folder.empty() || fs::exists(folder, error); ++n)
        folder = fs::path(_outbox) / ("share-" + std::to_string(n));
    // Also makes the outbox itself on the first share. The error is not read here: a folder that
    // could not be made shows up below, when the copy or content.json fails.
    fs::create_directories(folder, error);

    // The caller's dictionary stays untouched; only this copy gets the new picture path.
    Dictionary written = content;
    if (const auto image = content.find("image"); image != content.end()) {
        // The picture keeps only its own name inside the share's folder.
        const fs::path copy = folder / fs::path(image->second).filename();
        // copy_file() without options refuses to overwrite, which is no obstacle in a newly
        // numbered folder. On failure the folder is removed again, so no half-written share is
        // left and its number can be reused.
        if (!fs::is_regular_file(image->second, error) ||
            !fs::copy_file(image->second, copy, error)) {
            engine::log("host: can't share the picture %s", image->second.c_str());
            fs::remove_all(folder, error);
            return Result::Failed;
        }
        written["image"] = copy.string();
    }
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("service");
    json.Int(service);
    json.Key("serviceName");
    json.String(serviceName(service));
    json.Key("content");
    json.StartObject();
    for (const auto& [key, value] : written) {
        json.Key(key);
        json.String(value);
    }
    json.EndObject();
    json.EndObject();
    if (!writeText(folder / "content.json", std::string(text.GetString()) + "\n")) {
        fs::remove_all(folder, error);
        return Result::Failed;
    }
    engine::log("host: shared to %s in %s", serviceName(service).c_str(), folder.c_str());
    return Result::Shared;
}

// The delayed call holds copies of handler, service and result, since the caller's references may
// be gone by then. The counter names the calls "result 1", "result 2" and so on, so two pending
// results never share a name.
void ShareStandIn::report(int service, Result result, const ResultHandler& handler) {
    // Without a handler there is nothing to schedule; the files of a share are written all the
    // same.
    if (!handler) return;
    // Never from inside the call that started the share.
    runAfter(_timers.get(), 0.0, "result " + std::to_string(++_reports),
             [handler, service, result] { handler(service, result); });
}

void ShareStandIn::showShareMenu(int service, const Dictionary& content, ResultHandler handler) {
    if (isMenuShowing()) {
        // The menu already open keeps its own content and handler.
        report(service, Result::Cancelled, handler);
        return;
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    _menu = engine::LayerColor::create({0, 0, 0, 160}, screen.width, screen.height);
    const float width = screen.width * 0.7f;
    const float left = (screen.width - width) * 0.5f;
    const float bottom = screen.height * 0.4f;
    _menu->addChild(box({left, bottom, width, 320.0f}, {60, 60, 70, 255},
                        "Share to " + serviceName(service) + "?", 28));
    // Two equal buttons with 20 units at the sides and between them. On a screen 640 wide the box
    // spans 96 to 544, Share 116 to 310 and Cancel 330 to 524.
    _shareButton = {left + 20.0f, bottom + 30.0f, width * 0.5f - 30.0f, 100.0f};
    _cancelButton = {left + width * 0.5f + 10.0f, bottom + 30.0f, width * 0.5f - 30.0f, 100.0f};
    _menu->addChild(box(_shareButton, {40, 140, 60, 255}, "Share", 28));
    _menu->addChild(box(_cancelButton, {140, 50, 50, 255}, "Cancel", 28));
    // The back key means Cancel, as on a phone.
    const auto cancel = [this, service, handler] {
        closeMenu();
        report(service, Result::Cancelled, handler);
    };
    _overlay.addPanel(
        _menu.get(), kMenuZ,
        [this, service, content, handler, cancel](const engine::Vec2& at) {
            // The same rectangles that placed the buttons decide the hit. A tap outside both does
            // nothing and leaves the menu open.
            if (_shareButton.containsPoint(at)) {
                closeMenu();
                report(service, deliver(service, content), handler);
            } else if (_cancelButton.containsPoint(at)) {
                cancel();
            }
        },
        cancel);
}

bool ShareStandIn::isMenuShowing() const {
    return _overlay.isShowing(_menu.get());
}

void ShareStandIn::closeMenu() {
    // The panel has to go while _menu still points at it; clearing _menu first would leave the
    // overlay nothing to find it by.
    _overlay.removePanel(_menu.get());
    _menu = nullptr;
    _shareButton = _cancelButton = engine::Rect();
}

void ShareStandIn::showToast(const std::string& text) {
    engine::log("host: toast \"%s\"", text.c_str());
    // An earlier toast is taken down first, because _toast is about to point at the new node.
    _overlay.removePanel(_toast.get());
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    _toast = box({screen.width * 0.15f, 160.0f, screen.width * 0.7f, 60.0f}, {30, 30, 30, 220},
                 text, 24);
    _toastText = text;
    _overlay.addPanel(_toast.get(), kToastZ);
    runAfter(_timers.get(), kToastSeconds, "toast", [this] {
        _overlay.removePanel(_toast.get());
        _toast = nullptr;
        _toastText.clear();
    });
}

std::string ShareStandIn::getToastText() const {
    return _overlay.isShowing(_toast.get()) ? _toastText : std::string();
}
