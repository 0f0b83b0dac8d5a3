#pragma once

#include <string>

#include "host/HostAds.h"
#include "host/HostAnalytics.h"
#include "host/HostGallery.h"
#include "host/HostOverlay.h"
#include "host/HostSettings.h"
#include "host/ShareStandIn.h"
#include "host/StorePageStandIn.h"
#include "host/VideoAdStandIn.h"

namespace engine {
class HostBridge;
}

// Everything the phone's host activity and its packages provide, on the
// desktop: the eleven host methods on the bridge (each call logged), the ad
// views, analytics, the gallery, store pages, and the rewarded-video and sharing packages,
// all drawn on one overlay above the game. Constructing it installs it;
// destroying it takes it all away again.
class DesktopHost {
public:
    struct Config {
        std::string writableFolder;  // the game's writable folder
        std::string galleryFolder;   // where saved pictures go
        HostSettings settings;
        std::string packageName;  // what getGamePackageName reports
        std::string version;      // what getVersion reports
    };
    // The package name and version of this build.
    static const char* buildPackageName();
    static const char* buildVersion();

    DesktopHost(engine::HostBridge& bridge, Config config);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    HostOverlay& getOverlay() { return _overlay; }
    HostAds& getAds() { return _ads; }
    HostAnalytics& getAnalytics() { return _analytics; }
    VideoAdStandIn& getVideos() { return _videos; }
    ShareStandIn& getSharing() { return _sharing; }
    StorePageStandIn& getStorePages() { return _storePages; }
    // The support mail the host composes, as a mailto: link.
    std::string supportMailLink() const;

private:
    void registerMethods();

    engine::HostBridge& _bridge;
    Config _config;
    HostOverlay _overlay;
    HostAds _ads;
    HostAnalytics _analytics;
    HostGallery _gallery;
    VideoAdStandIn _videos;
    ShareStandIn _sharing;
    StorePageStandIn _storePages;
};
