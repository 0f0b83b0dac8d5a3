#pragma once

#include <string>

namespace engine {

class VideoAdListener;

// The rewarded-video package the host ships: two networks, AdColony (videos
// by zone name) and Vungle (one placement), whose zone and placement names
// come from the package's own configuration. The host installs its package at
// start-up; without one (tests, an old host) `getInstance` is null and the
// game has no videos. Main thread only.
class VideoAdPackage {
public:
    // The AdColony zone status that means "a video is ready".
    static constexpr int kZoneStatusActive = 3;

    virtual ~VideoAdPackage() = default;

    // Starts both networks and sends their events to `listener` from now on
    // (null stops the events). The listener is not owned and must outlive its
    // registration.
    virtual void start(VideoAdListener* listener) = 0;
    // Whether Vungle holds a cached video for its placement.
    virtual bool isVungleCacheAvailable() const = 0;
    // The status of an AdColony zone: kZoneStatusActive when it can play, 0
    // for a zone the configuration does not know.
    virtual int getAdColonyZoneStatus(const std::string& zone) const = 0;
    // Starts an AdColony video of `zone`; false when the zone cannot play now.
    // The started, finished and reward events follow, never from inside
    // this call.
    virtual bool showAdColonyZone(const std::string& zone) = 0;
    // Starts the Vungle video of `placement`; false when none is cached. Events
    // as for AdColony.
    virtual bool playVunglePlacement(const std::string& placement) = 0;

    // The package the host installed, or null.
    static VideoAdPackage* getInstance();
    // Installs `package` (not owned; null removes it).
    static void setInstance(VideoAdPackage* package);
};

}  // namespace engine
