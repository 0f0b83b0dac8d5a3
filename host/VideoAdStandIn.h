#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/bridge/VideoAdPackage.h"
#include "engine/scene/Node.h"

class HostOverlay;

// The rewarded-video package on the desktop. Its configuration knows the
// AdColony zones "AdColony1" and "AdColony2" and the Vungle placement
// "Vungle1". Once started, each network has a video `readyAfterSeconds`
// later (and again that long after playing one), unless videos are never
// available. A video is a full-screen host overlay that plays for
// `playSeconds`, taps and the back key included; then come the finished and
// reward events.
class VideoAdStandIn : public engine::VideoAdPackage {
public:
    static constexpr const char* kZones[] = {"AdColony1", "AdColony2"};
    static constexpr const char* kPlacement = "Vungle1";
    static constexpr const char* kCurrency = "gems";
    static constexpr int kRewardAmount = 5;
    // The status of a known zone that has no video yet.
    static constexpr int kZoneStatusLoading = 1;

    struct Timing {
        double readyAfterSeconds = 2.0;
        double playSeconds = 3.0;
        bool neverAvailable = false;
    };

    VideoAdStandIn(HostOverlay& overlay, Timing timing);
    ~VideoAdStandIn() override;
    VideoAdStandIn(const VideoAdStandIn&) = delete;
    VideoAdStandIn& operator=(const VideoAdStandIn&) = delete;

    // Starts both networks at the first call; later calls only swap the listener.
    void start(engine::VideoAdListener* listener) override;
    bool isVungleCacheAvailable() const override { return _vungleCached; }
    int getAdColonyZoneStatus(const std::string& zone) const override;
    bool showAdColonyZone(const std::string& zone) override;
    bool playVunglePlacement(const std::string& placement) override;

    bool isPlaying() const { return _playing; }

private:
    // Loads a video for the Vungle placement, or for `zone`, after the delay.
    void refillVungle();
    void refillZone(const std::string& zone);
    // Shows the player and sends started at the next frame; `ended` runs when
    // the video is over.
    void play(const std::string& title, std::function<void()> started, std::function<void()> ended);

    HostOverlay& _overlay;
    Timing _timing;
    engine::VideoAdListener* _listener = nullptr;
    bool _started = false;
    bool _playing = false;
    bool _vungleCached = false;
    std::map<std::string, bool> _zoneReady;
    engine::RefPtr<engine::Node> _timers;  // target of the network timers
    engine::RefPtr<engine::Node> _player;  // the video overlay while one plays
};
