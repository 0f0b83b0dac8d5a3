#pragma once

#include <string>

namespace engine {

// Receives the events of the rewarded-video package, always on the main
// thread. Both networks report through the same listener.
class VideoAdListener {
public:
    virtual ~VideoAdListener() = default;

    // The Vungle network has a video cached for its placement.
    virtual void onVungleCacheAvailable() = 0;
    // A Vungle video began playing.
    virtual void onVungleStarted() = 0;
    // A Vungle video ended (watched or not).
    virtual void onVungleFinished() = 0;
    // The viewer watched a Vungle video to the end and earned its reward.
    virtual void onVungleReward() = 0;
    // The Vungle network counted a view; comes after the reward.
    virtual void onVungleAdViewed() = 0;
    // An AdColony zone became ready (or stopped being ready).
    virtual void onAdColonyAvailabilityChanged(const std::string& zone, bool available) = 0;
    // An AdColony video began playing.
    virtual void onAdColonyStarted() = 0;
    // An AdColony video ended.
    virtual void onAdColonyFinished() = 0;
    // The reward of an AdColony zone; `success` is false when the viewer left
    // early.
    virtual void onAdColonyReward(const std::string& zone, const std::string& currency, int amount,
                                  bool success) = 0;
};

}  // namespace engine
