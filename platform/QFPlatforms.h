#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class EventListener;
class Node;
}  // namespace engine

// The one place where the game talks to the host activity (through the
// engine's host bridge, by method name and signature) and the switchboard that
// starts the platform services at launch. Screens ask it for banners,
// interstitials, tracking events, gallery saves and store pages; it also
// pauses and resumes the game loop and music with the app. A host method that
// cannot be found logs a line and gives a default; the game runs on. Main
// thread only.
class QFPlatforms : public engine::Ref {
public:
    // Banner sources, as the last house-ad refresh picked them.
    enum AdType { kAdTypeNone = 0, kAdTypeHouse = 1, kAdTypePlatform = 2 };
    // Frame widths from this many pixels up count as a fast device.
    static constexpr float kHighPerformanceWidth = 720.0f;

    static QFPlatforms* getInstance();
    // Drops the instance (tests start each case afresh).
    static void destroyInstance();

    virtual int getIsDebugMode() const { return _isDebugMode; }
    virtual void setIsDebugMode(int value) { _isDebugMode = value; }
    virtual int getCurAdType() const { return _curAdType; }
    virtual void setCurAdType(int value) { _curAdType = value; }
    virtual bool getCurAdVisile() const { return _curAdVisile; }
    virtual void setCurAdVisile(bool value) { _curAdVisile = value; }
    virtual int getCurAdPos() const { return _curAdPos; }
    virtual void setCurAdPos(int value) { _curAdPos = value; }

    // Starts the platform services at launch: the rewarded videos, the app
    // configuration and its one-second ticker, then cross-promotion.
    void initPlatformEnvs();
    bool getHouseAdsEnabled() const { return _houseAdsEnabled; }
    // Development runs and tests: house ads on even though the build setting
    // is off (read by the next initPlatformEnvs).
    static void setHouseAdsOverride(bool on);
    // The screen manager's back-key listener, handed over once at launch; a
    // full-screen house ad switches it off while it shows.
    void setBackKeyListener(engine::EventListener* listener);

    // Pause and resume of the game loop and the music with the app; nothing
    // happens while a rewarded video is playing.
    void onAppPaused();
    void onAppResume();
    // Whether the rewarded-video service has a video on screen.
    bool getIsPlayingVideo() const;

    // A device frame at least 720 pixels wide.
    bool getIsHighPerformance() const;

    // Banners: whether the current screen wants one (`parent` is where a
    // house banner would hang), the result of a house-ad refresh, and the
    // position code (0 bottom centre, 1 top centre, 2 bottom left).
    void setAdView(bool visible, engine::Node* parent);
    void onQFAdsBannerAdRefreshed(bool ok);
    void updateAdView();
    void setAdPos(int code);
    // The house banner's position mode for a position code: 1 top centre for
    // 1, 5 bottom left for 2, 2 bottom centre for everything else.
    static int houseBannerPosMode(int code);

    // One interstitial. A 50 % draw is made every time; with house ads off
    // the platform interstitial is always shown.
    void showInterAD();

    void trackEvent(const std::string& name);
    void trackEventWithParams(const std::string& name, int value, const std::string& params);
    // Copies the image at the full path `path` into the device gallery.
    void saveImageToPhotos(const std::string& path);
    bool isInstallApp(const std::string& packageName);
    // The host app's package name; "" when the host cannot tell.
    std::string getTargetPlatformString();
    void openURL(const std::string& url);
    void openAppToStore(const std::string& url);
    // This game's store page.
    void openRateUS();

    // Cross-promotion: the corner icon shown in `parent` at `zOrder`, or
    // hidden; the quit dialog in `parent`, with `backKeyListener` off while
    // it is up.
    void showTriangleRecommendLayer(engine::Node* parent, int zOrder);
    void hideTriangleRecommendLayer();
    void showQuitRecommendLayer(engine::Node* parent, int zOrder,
                                engine::EventListener* backKeyListener);

    void openSendMail();
    // The host's version name; "1.0" when the host cannot tell.
    std::string getCurrentAppVersion();
    void deviceVibrate();
    bool getIsVibrateEnable() const { return true; }
    // Online configuration by key; "" when the host cannot tell.
    std::string getOnLineConfig_String(const std::string& key);
    // True only for exactly "true".
    bool getOnLineConfig_Bool(const std::string& key);
    // The leading decimal number, as atoi reads it (0 when none).
    int getOnLineConfig_Int(const std::string& key);

    // The host calls behind the banner and interstitial routing.
    void setPlatformAdVisible(bool visible);
    void setPlatformAdPos(int code);
    void showPlatformInterAd();

private:
    QFPlatforms();

    int _isDebugMode = 0;
    bool _houseAdsEnabled;
    int _curAdType = kAdTypeNone;
    bool _curAdVisile = false;
    int _curAdPos = 0;
};
