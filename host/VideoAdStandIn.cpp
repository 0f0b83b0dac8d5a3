/*
 * Imitates two video ad networks with timers and a black full-screen panel. start() schedules the
 * first refills; a finished refill marks its video ready and tells the listener. Showing a video
 * uses up that readiness and hands play() two callbacks, one for the start and one for the end,
 * and the end callback schedules the next refill. Both networks share one player, so _playing
 * blocks a second video from either.
 */
#include "host/VideoAdStandIn.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/bridge/VideoAdListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "host/HostDelay.h"
#include "host/HostOverlay.h"
#include "host/HostText.h"

namespace {

constexpr int kPlayerZ = 30;

}  // namespace

VideoAdStandIn::VideoAdStandIn(HostOverlay& overlay, Timing timing)
    : _overlay(overlay), _timing(timing), _timers(engine::Node::create()) {
    // Entering each zone up front lets start() walk the map and keeps a zone still loading apart
    // from an unknown one, whose status is 0.
    for (const char* zone : kZones)
        _zoneReady[zone] = false;
}

VideoAdStandIn::~VideoAdStandIn() {
    _overlay.removePanel(_player.get());
}

void VideoAdStandIn::start(engine::VideoAdListener* listener) {
    // A later start() still swaps the listener, though the refills are scheduled only once. The
    // delayed calls read _listener when they fire, so they reach the newest one.
    _listener = listener;
    if (_started) return;
    _started = true;
    engine::log("host: video networks started");
    refillVungle();
    for (const auto& [zone, ready] : _zoneReady)
        refillZone(zone);
}

void VideoAdStandIn::refillVungle() {
    // Nothing is scheduled, so the video never becomes ready and each request to play it is
    // refused.
    if (_timing.neverAvailable) return;
    runAfter(_timers.get(), _timing.readyAfterSeconds, "vungle", [this] {
        _vungleCached = true;
        if (_listener) _listener->onVungleCacheAvailable();
    });
}

void VideoAdStandIn::refillZone(const std::string& zone) {
    if (_timing.neverAvailable) return;
    runAfter(_timers.get(), _timing.readyAfterSeconds, "zone " + zone, [this, zone] {
        _zoneReady[zone] = true;
        if (_listener) _listener->onAdColonyAvailabilityChanged(zone, true);
    });
}

int VideoAdStandIn::getAdColonyZoneStatus(const std::string& zone) const {
    const auto found = _zoneReady.find(zone);
    if (found == _zoneReady.end()) return 0;
    return found->second ? kZoneStatusActive : kZoneStatusLoading;
}

bool VideoAdStandIn::showAdColonyZone(const std::string& zone) {
    if (_playing || getAdColonyZoneStatus(zone) != kZoneStatusActive) return false;
    // Used up at the request, not at the end of the video.
    _zoneReady[zone] = false;
    play(
        "AdColony video (" + zone + ")",
        [this, zone] {
            if (!_listener) return;
            _listener->onAdColonyAvailabilityChanged(zone, false);
            _listener->onAdColonyStarted();
        },
        [this, zone] {
            if (_listener) {
                _listener->onAdColonyFinished();
                _listener->onAdColonyReward(zone, kCurrency, kRewardAmount, true);
            }
            // The wait begins when the video ends: with playSeconds 5 and readyAfterSeconds 3, a
            // zone shown at 0 is ready again at 8.
            refillZone(zone);
        });
    return true;
}

bool VideoAdStandIn::playVunglePlacement(const std::string& placement) {
    if (_playing || placement != kPlacement || !_vungleCached) return false;
    _vungleCached = false;
    play(
        "Vungle video (" + placement + ")",
        [this] {
            if (_listener) _listener->onVungleStarted();
        },
        [this] {
            if (_listener) {
                _listener->onVungleFinished();
                _listener->onVungleReward();
                _listener->onVungleAdViewed();
            }
            refillVungle();
        });
    return true;
}

void VideoAdStandIn::play(const std::string& title, std::function<void()> started,
                          std::function<void()> ended) {
    engine::log("host: playing a %s", title.c_str());
    _playing = true;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    _player = engine::LayerColor::create({0, 0, 0, 255}, screen.width, screen.height);
    if (engine::Sprite* label = HostText::createLabel(title, 30, engine::Color3B::white())) {
        label->setPosition(screen.width * 0.5f, screen.height * 0.5f);
        _player->addChild(label);
    }
    // A rewarded video cannot be skipped: taps and the back key are taken and
    // ignored.
    _overlay.addPanel(_player.get(), kPlayerZ, [](const engine::Vec2&) {});
    // Delayed even at 0 seconds, so the show call returns true before the listener hears of the
    // start.
    runAfter(_timers.get(), 0.0, "started", std::move(started));
    runAfter(_timers.get(), _timing.playSeconds, "ended", [this, ended = std::move(ended)] {
        _overlay.removePanel(_player.get());
        _player = nullptr;
        // Cleared before ended() runs, so a listener that asks for another ready video from its
        // callback is not refused as still playing.
        _playing = false;
        ended();
    });
}
