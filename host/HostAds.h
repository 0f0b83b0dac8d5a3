#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

class HostOverlay;

// The phone's ad network on the desktop: a banner strip over the game at the
// place the position code names (0 bottom centre, 1 top centre, 2 bottom
// left; any other code bottom centre) and a full-screen interstitial that
// closes after a few seconds, when tapped or on the back key.
class HostAds {
public:
    static constexpr float kBannerWidth = 480.0f;  // design units
    static constexpr float kBannerHeight = 75.0f;

    HostAds(HostOverlay& overlay, double interstitialSeconds);
    ~HostAds();
    HostAds(const HostAds&) = delete;
    HostAds& operator=(const HostAds&) = delete;

    void setBannerVisible(bool visible);
    void setBannerPosition(int code);
    // Ignored while one is showing.
    void showInterstitial();

    bool isBannerShowing() const;
    // Where the banner is (or would be) in design units.
    engine::Rect getBannerRect() const;
    bool isInterstitialShowing() const;

private:
    void placeBanner();
    void closeInterstitial();

    HostOverlay& _overlay;
    double _interstitialSeconds;
    int _bannerCode = 0;
    engine::RefPtr<engine::Node> _banner;
    engine::RefPtr<engine::Node> _interstitial;
};
