#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

// The house banner: one downloaded picture hung in the current screen. A new
// picture is only noted when it arrives and drawn at the next one-second tick
// (a picture that does not load yet is tried again then). A tap on the
// picture opens the ad's link; the screen below still gets the touch.
class QFAdsView : public engine::Node {
public:
    // Position modes: 0 free (kept where set), 1 top centre, 2 bottom centre,
    // 3 top left, 4 top right, 5 bottom left, 6 bottom right.
    enum PosMode { kPosFree = 0 };
    static constexpr const char* kName = "house_banner";

    static QFAdsView* create();

    const std::string& getCurAdUrl() const { return _curAdUrl; }
    const std::string& getCurAdImg() const { return _curAdImg; }
    bool getNeedRefresh() const { return _needRefresh; }

    // The link now; the picture (a file in the writable folder) at the next tick.
    void refreshAdView(const std::string& clickUrl, const std::string& file);
    // The tick: draws a pending picture.
    void onUpdateAdView();
    void updateAdPos();
    // Visibility and taps together.
    void setAdVisible(bool visible);
    void setAdPosMode(int mode);
    int getAdPosMode() const { return _posMode; }
    engine::Size getBannerAdSize() const;
    engine::Sprite* getAdSprite() const { return _sprite.get(); }

private:
    QFAdsView() = default;
    bool init() override;

    std::string _curAdUrl;
    std::string _curAdImg;
    bool _needRefresh = false;
    int _posMode = kPosFree;
    engine::RefPtr<engine::Sprite> _sprite;
    engine::EventListenerTouchOneByOne* _touches = nullptr;
};
