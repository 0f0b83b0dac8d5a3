#include "host/HostAds.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "host/HostDelay.h"
#include "host/HostOverlay.h"
#include "host/HostText.h"

namespace {

constexpr int kBannerZ = 10;
constexpr int kInterstitialZ = 20;

// A solid panel with one line of text in its middle.
engine::Node* textPanel(const engine::Color4B& color, const engine::Size& size,
                        const std::string& text, int pointSize) {
    engine::LayerColor* panel = engine::LayerColor::create(color, size.width, size.height);
    // When no label can be made, the panel is still returned, without text.
    if (engine::Sprite* label = HostText::createLabel(text, pointSize, engine::Color3B::white())) {
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(label);
    }
    return panel;
}

}  // namespace

HostAds::HostAds(HostOverlay& overlay, double interstitialSeconds)
    : _overlay(overlay), _interstitialSeconds(interstitialSeconds) {}

// The interstitial's callbacks hold this, so the panels leave the overlay before the object is
// gone.
HostAds::~HostAds() {
    _overlay.removePanel(_banner.get());
    _overlay.removePanel(_interstitial.get());
}

void HostAds::setBannerVisible(bool visible) {
    if (visible == isBannerShowing()) return;
    if (!visible) {
        _overlay.removePanel(_banner.get());
        return;
    }
    if (!_banner)
        _banner = textPanel({40, 90, 160, 230}, {kBannerWidth, kBannerHeight}, "Ad banner", 24);
    // The banner is placed at every showing, which picks up a position code set before the panel
    // existed and the current visible size.
    placeBanner();
    _overlay.addPanel(_banner.get(), kBannerZ);
}

void HostAds::setBannerPosition(int code) {
    _bannerCode = code;
    // Without a panel the code is only remembered, and setBannerVisible applies it later. A hidden
    // panel is moved at once.
    if (_banner) placeBanner();
}

engine::Rect HostAds::getBannerRect() const {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The origin is the bottom left corner with y going up. On a visible size of 720 x 1280 the
    // centred x is (720 - 480) / 2 = 120, and the top position has y = 1280 - 75 = 1205.
    const float centreX = (screen.width - kBannerWidth) * 0.5f;
    switch (_bannerCode) {
        case 1:
            return {centreX, screen.height - kBannerHeight, kBannerWidth, kBannerHeight};
        case 2:
            return {0.0f, 0.0f, kBannerWidth, kBannerHeight};
        default:
            return {centreX, 0.0f, kBannerWidth, kBannerHeight};
    }
}

void HostAds::placeBanner() {
    _banner->setPosition(getBannerRect().origin);
}

bool HostAds::isBannerShowing() const {
    return _overlay.isShowing(_banner.get());
}

bool HostAds::isInterstitialShowing() const {
    return _overlay.isShowing(_interstitial.get());
}

void HostAds::showInterstitial() {
    if (isInterstitialShowing()) return;
    _interstitial = textPanel({20, 20, 30, 235}, engine::Director::getInstance()->getVisibleSize(),
                              "Interstitial ad - tap to close", 30);
    // A tap or the back key closes it early.
    _overlay.addPanel(
        _interstitial.get(), kInterstitialZ, [this](const engine::Vec2&) { closeInterstitial(); },
        [this] { closeInterstitial(); });
    // The timer is tied to the panel, so it cannot close a later interstitial once this panel is
    // destroyed. Tap, back key and timer all end in closeInterstitial, which does nothing if the
    // ad no longer shows.
    runAfter(_interstitial.get(), _interstitialSeconds, "close", [this] { closeInterstitial(); });
}

void HostAds::closeInterstitial() {
    if (!isInterstitialShowing()) return;
    engine::log("host: interstitial closed");
    _overlay.removePanel(_interstitial.get());
    _interstitial = nullptr;  // its pending close goes with it
}
