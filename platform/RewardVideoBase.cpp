/*
 * Plays rewarded videos from two ad networks through the host's ad package and funnels their
 * events into one stored callback. After `init` has registered the object as listener, `show`
 * stores the callback and tries AdColony first, then Vungle. The networks' events come back
 * through the `on...` methods, most of which end in `pass`. The playing flag is raised by `show`
 * and lowered by the finish and successful reward events.
 */
#include "platform/RewardVideoBase.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/bridge/VideoAdPackage.h"
#include "platform/PlatformSettings.h"

namespace {

RewardVideoBase* s_instance = nullptr;

engine::VideoAdPackage* package() {
    return engine::VideoAdPackage::getInstance();
}

}  // namespace

RewardVideoBase* RewardVideoBase::getInstance() {
    if (!s_instance) s_instance = new RewardVideoBase();
    return s_instance;
}

void RewardVideoBase::destroyInstance() {
    // The pointer is cleared before the release, so nothing can fetch the instance while its
    // destructor runs.
    if (s_instance) std::exchange(s_instance, nullptr)->release();
}

RewardVideoBase::~RewardVideoBase() {
    // Only an instance that registered itself takes the listener away; one that never got through
    // `init` leaves the package alone.
    if (_listening && package()) package()->start(nullptr);
}

void RewardVideoBase::init() {
    _isPlayingVedio = false;
    if (!package()) return;
    package()->start(this);
    _listening = true;
}

bool RewardVideoBase::isReady(int type) const {
    if (type == AdVideoAdColony) return isReadyAdColony();
    if (isReadyVungle()) return true;
    // Reached when Vungle has nothing: AdVideoAny still asks AdColony, while AdVideoVungle gives
    // false.
    return type == AdVideoAny && isReadyAdColony();
}

bool RewardVideoBase::isReadyVungle() const {
    return package() && package()->isVungleCacheAvailable();
}

bool RewardVideoBase::isReadyAdColony() const {
    if (!package()) return false;
    for (const char* zone : PlatformSettings::kAdColonyZones)
        if (package()->getAdColonyZoneStatus(zone) == engine::VideoAdPackage::kZoneStatusActive)
            return true;
    return false;
}

// The new callback replaces the old one even when no video can be shown.
bool RewardVideoBase::show(Callback callback) {
    _callback = std::move(callback);
    // Raised only for a video that is really on screen: a flag left up would
    // keep the game from pausing in the background for the rest of the run.
    // A refused second show leaves the one playing as it is.
    const bool shown = showAdcolonyV4VCReward() || showVungleReward();
    if (shown) _isPlayingVedio = true;
    return shown;
}

// Only the first active zone is tried. If the package refuses it, the result is false and `show`
// moves on to Vungle.
bool RewardVideoBase::showAdcolonyV4VCReward() {
    if (!package()) return false;
    for (const char* zone : PlatformSettings::kAdColonyZones)
        if (package()->getAdColonyZoneStatus(zone) == engine::VideoAdPackage::kZoneStatusActive)
            return package()->showAdColonyZone(zone);
    return false;
}

bool RewardVideoBase::showVungleReward() {
    return isReadyVungle() && package()->playVunglePlacement(PlatformSettings::kVunglePlacement);
}

void RewardVideoBase::pass(const char* event, AdVideoStatus status, std::intptr_t data) {
    engine::log("#####%s#####", event);
    // The callback may show another video and so replace itself.
    const Callback callback = _callback;
    if (callback) callback(status, data);
}

void RewardVideoBase::onVungleCacheAvailable() {
    pass("onVungleCacheAvailable", AdVideoAvailability, 1);
}

void RewardVideoBase::onVungleStarted() {
    pass("onVungleStarted", AdVideoStarted, 0);
}

void RewardVideoBase::onVungleFinished() {
    // Lowered before the callback runs, because the callback may start another video, whose raised
    // flag must survive.
    _isPlayingVedio = false;
    pass("onVungleFinished", AdVideoFinished, 0);
}

void RewardVideoBase::onVungleReward() {
    _isPlayingVedio = false;
    pass("onVungleReward", AdVideoReward, 1);
}

void RewardVideoBase::onVungleAdViewed() {
    engine::log("#####onVungleAdViewed#####");
}

void RewardVideoBase::onAdColonyAvailabilityChanged(const std::string&, bool available) {
    // AdColony losing its video still reports 1 while Vungle has one cached.
    pass("onAdColonyAvailabilityChanged", AdVideoAvailability, available || isReadyVungle());
}

void RewardVideoBase::onAdColonyStarted() {
    pass("onAdColonyStarted", AdVideoStarted, 0);
}

void RewardVideoBase::onAdColonyFinished() {
    _isPlayingVedio = false;
    pass("onAdColonyFinished", AdVideoFinished, 0);
}

void RewardVideoBase::onAdColonyReward(const std::string&, const std::string&, int, bool success) {
    // A failed reward is only logged: neither the flag nor the callback is touched.
    if (!success) {
        engine::log("#####onAdColonyReward#####");
        return;
    }
    _isPlayingVedio = false;
    pass("onAdColonyReward", AdVideoReward, 1);
}
