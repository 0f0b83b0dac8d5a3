#pragma once

#include <string>

#include "engine/base/Ref.h"

// Root of the maker's shared base library: the app's identity and ad-network
// ids from "QFBase/AppConfig.xml", the one-second ticker that drives the
// network time-outs, a few environment answers, URL encoding, and the
// install-or-launch tracking message with its retry record. Main thread only.
class QFBaseManagement : public engine::Ref {
public:
    static constexpr const char* kConfigFile = "QFBase/AppConfig.xml";
    static constexpr const char* kTrackingKey = "USER_TRACKING_KEY";
    static constexpr const char* kTrackingTimeKey = "USER_TRACKING_TIME";
    static constexpr const char* kTrackingPath = "/Tracking/userTracking";
    static constexpr float kTrackingTimeOut = 20.0f;

    static QFBaseManagement* getInstance();
    // Drops the instance (and its ticker); tests start each case afresh.
    static void destroyInstance();

    // Prepares the object; always true.
    virtual bool init();
    virtual const std::string& getAppID() const { return _appID; }
    virtual void setAppID(const std::string& value) { _appID = value; }
    virtual const std::string& getAppName() const { return _appName; }
    virtual void setAppName(const std::string& value) { _appName = value; }
    virtual const std::string& getVersionID() const { return _versionID; }
    virtual void setVersionID(const std::string& value) { _versionID = value; }
    virtual const std::string& getAdSettingKey() const { return _adSettingKey; }
    virtual void setAdSettingKey(const std::string& value) { _adSettingKey = value; }
    virtual const std::string& getPubCenterAppID() const { return _pubCenterAppID; }
    virtual void setPubCenterAppID(const std::string& value) { _pubCenterAppID = value; }
    virtual const std::string& getPubCenterUnitID() const { return _pubCenterUnitID; }
    virtual void setPubCenterUnitID(const std::string& value) { _pubCenterUnitID = value; }
    virtual const std::string& getAdMobBannerID() const { return _adMobBannerID; }
    virtual void setAdMobBannerID(const std::string& value) { _adMobBannerID = value; }
    virtual const std::string& getAdMobInterID() const { return _adMobInterID; }
    virtual void setAdMobInterID(const std::string& value) { _adMobInterID = value; }

    // Reads the app configuration, then starts the one-second ticker (once).
    void initialize();
    // Applies "QFBase/AppConfig.xml": a later element of a name wins.
    void parseGameConfig();
    // The ticker: network time-outs, then download time-outs.
    void onSecondEvent(float dt);

    std::string getPlatformCode() const { return "android"; }
    std::string getDeviceID() const { return {}; }
    std::string getCurrentNation() const { return "CN"; }
    // 1 when the device language is Chinese, else 0.
    int getCurLanguage() const;
    // `name` + "_cn.png" in Chinese, else + ".png".
    std::string getResNameML(const std::string& name) const;

    // Letters, digits and - . _ ~ stay; a space becomes "+"; every other byte
    // "%XY" in capitals.
    static std::string URLEncode(const std::string& text);
    // "0".."9", "A".."F" for 0..15.
    static char toHex(unsigned char nibble);

    // Sends "install" (first ever attempt) or "launch", reporting every
    // earlier failed attempt with the seconds since it failed.
    void logQFTrackingEvent();
    void onLogQFTrackingEventCallback(int code, const char* text);
    void onLogQFTrackingEventFailed();

    // Scheme, host and port of the tracking endpoint; the build setting by
    // default. Empty: every attempt fails at once (offline play).
    const std::string& getTrackingHost() const { return _trackingHost; }
    void setTrackingHost(const std::string& host) { _trackingHost = host; }

private:
    QFBaseManagement();
    ~QFBaseManagement() override;

    std::string _appID;
    std::string _appName;
    std::string _versionID;
    std::string _adSettingKey;
    std::string _pubCenterAppID;
    std::string _pubCenterUnitID;
    std::string _adMobBannerID;
    std::string _adMobInterID;
    bool _tickerScheduled = false;
    std::string _trackingHost;
};
