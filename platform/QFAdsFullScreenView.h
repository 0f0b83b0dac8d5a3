#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListener;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The house full-screen ad: a dimmed screen, the picture fitted to the window
// (it pops in), and a close button top right. A tap on the picture opens the
// ad's link and closes it; the close button, the back key and five seconds
// close it too, once. While it is up the screen's back-key listener (if
// given) is off, so one press does not also act on the screen below.
class QFAdsFullScreenView : public engine::Node {
public:
    static constexpr const char* kName = "house_fullscreen_ad";
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kMinSideRatio = 0.4f;
    static constexpr std::uint8_t kDimOpacity = 166;
    static constexpr int kBackdropZ = 0;
    static constexpr int kPictureZ = 1;
    static constexpr int kCloseZ = 10001;
    static constexpr const char* kCloseButton = "QFBase/QFAdsCloseBtn.png";
    static constexpr const char* kCloseButtonOn = "QFBase/QFAdsCloseBtn_on.png";

    static QFAdsFullScreenView* create(engine::EventListener* backKeyListener);

    // Shows `file` (in the writable folder) for the link `clickUrl`; a
    // picture that is missing, does not load or is too narrow (shorter side
    // under 0.4 of the longer) removes the view at once.
    void showFullAd(const std::string& clickUrl, const std::string& file);
    // The picture shrinks away, then the view goes; only once.
    void closeFullAd();
    void onFullAdDismissed();
    void btnClosePressed();
    void backKeyPressed() { btnClosePressed(); }

    const std::string& getCurAdUrl() const { return _curAdUrl; }
    const std::string& getCurAdImg() const { return _curAdImg; }
    engine::Size getFullAdSize() const;
    float getFittedScale() const { return _fitted; }
    engine::Sprite* getAdSprite() const { return _sprite.get(); }
    engine::MenuItemImage* getCloseButton() const { return _close; }

    // Gives the back key back to the screen, however the view goes.
    void cleanup() override;

private:
    QFAdsFullScreenView() = default;
    bool initWithListener(engine::EventListener* backKeyListener);

    std::string _curAdUrl;
    std::string _curAdImg;
    engine::RefPtr<engine::Sprite> _sprite;
    engine::MenuItemImage* _close = nullptr;
    engine::EventListenerTouchOneByOne* _touches = nullptr;
    engine::EventListenerKeyboard* _keys = nullptr;
    engine::RefPtr<engine::EventListener> _backKeyListener;
    float _fitted = 1.0f;
    bool _holdsBackKey = false;
    bool _closing = false;
    bool _dismissed = false;
};
