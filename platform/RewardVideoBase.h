#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/bridge/VideoAdListener.h"

// Which network `isReady` asks: any (Vungle first), Vungle only, AdColony only.
enum AdVideoType : int {
    AdVideoAny = 0,
    AdVideoVungle = 1,
    AdVideoAdColony = 2,
};

// What the stored callback is told, with its data: availability (1 when a
// video is available, else 0), started (0), finished (0), reward earned (1).
enum AdVideoStatus : int {
    AdVideoAvailability = 0,
    AdVideoStarted = 1,
    AdVideoFinished = 2,
    AdVideoReward = 3,
};

// The rewarded-video service over the host's package (AdColony zones and the
// Vungle placement of PlatformSettings). It listens to both networks, logs
// each event as "#####<event>#####" and passes it on to one stored callback.
// While one of its videos is on screen `getIsPlayingVedio` is true and the
// game does not pause in the background; the flag goes down when the video
// ends, with or without a reward, and is never raised by a show that showed
// nothing. Without a package (tests, an old host) no video is ever ready.
// Main thread only.
class RewardVideoBase : public engine::Ref, public engine::VideoAdListener {
public:
    using Callback = std::function<void(AdVideoStatus status, std::intptr_t data)>;

    static RewardVideoBase* getInstance();
    // Drops the instance and stops listening (tests start afresh).
    static void destroyInstance();

    // Starts both networks with this object as their listener; flag down.
    void init();
    // AdColony only for AdVideoAdColony; else Vungle, and for AdVideoAny
    // AdColony when Vungle has nothing.
    bool isReady(int type) const;
    bool isReadyVungle() const;
    // Some zone, in order, can play.
    bool isReadyAdColony() const;
    // Stores `callback` (replacing the last one) and shows a video: the first
    // ready AdColony zone, else the Vungle placement. True when one is shown.
    bool show(Callback callback);
    bool showAdcolonyV4VCReward();
    bool showVungleReward();
    bool getIsPlayingVedio() const { return _isPlayingVedio; }
    void removeCallBack() { _callback = nullptr; }

    void onVungleCacheAvailable() override;
    void onVungleStarted() override;
    void onVungleFinished() override;
    void onVungleReward() override;
    void onVungleAdViewed() override;
    void onAdColonyAvailabilityChanged(const std::string& zone, bool available) override;
    void onAdColonyStarted() override;
    void onAdColonyFinished() override;
    void onAdColonyReward(const std::string& zone, const std::string& currency, int amount,
                          bool success) override;

private:
    RewardVideoBase() = default;
    ~RewardVideoBase() override;

    // Logs the event and hands (status, data) to the callback, if any.
    void pass(const char* event, AdVideoStatus status, std::intptr_t data);

    bool _isPlayingVedio = false;
    bool _listening = false;
    Callback _callback;
};
