/*
 * Handles the links the game opens, turning store links into a timed notice. The constructor
 * registers open() as the engine's URL handler and the destructor takes it off again, since the
 * handler keeps a pointer to this object. Each store link replaces the notice before it.
 */
#include "host/StorePageStandIn.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/device/OpenUrl.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "host/HostDelay.h"
#include "host/HostOverlay.h"
#include "host/HostText.h"

namespace {

constexpr int kNoticeZ = 50;
constexpr char kScheme[] = "market://";

bool isStoreLink(const std::string& url) {
    const std::string scheme = kScheme;
    // The scheme alone is no store link; at least one character must follow it.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

StorePageStandIn::StorePageStandIn(HostOverlay& overlay)
    : _overlay(overlay), _timers(engine::Node::create()) {
    engine::OpenUrl::setHandler([this](const std::string& url) { return open(url); });
}

StorePageStandIn::~StorePageStandIn() {
    engine::OpenUrl::setHandler(nullptr);
    _overlay.removePanel(_notice.get());
}

bool StorePageStandIn::open(const std::string& url) {
    if (!isStoreLink(url)) {
        engine::log("host: link %s%s", url.c_str(), _browserAllowed ? "" : " (not opened)");
        // False leaves the link to the system's browser; with the browser disallowed, true marks
        // it as handled and nothing opens.
        return !_browserAllowed;
    }
    engine::log("host: store page %s", url.c_str());
    _overlay.removePanel(_notice.get());
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const float width = screen.width * 0.8f, height = 64.0f;
    _notice = engine::LayerColor::create({40, 90, 60, 230}, width, height);
    _notice->setPosition((screen.width - width) * 0.5f, screen.height - 140.0f);
    const std::string page = url.substr(sizeof kScheme - 1);
    if (engine::Sprite* label =
            HostText::createLabel("Store page: " + page, 22, engine::Color3B::white())) {
        label->setPosition(width * 0.5f, height * 0.5f);
        _notice->addChild(label);
    }
    _shownPage = url;
    _overlay.addPanel(_notice.get(), kNoticeZ);
    runAfter(_timers.get(), kNoticeSeconds, "notice", [this] {
        _overlay.removePanel(_notice.get());
        _notice = nullptr;
        _shownPage.clear();
    });
    return true;
}
