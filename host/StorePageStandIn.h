#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class HostOverlay;

// The phone's store app on the desktop: "market://" links the game opens
// (rate-us, promoted apps) are logged as "host: store page <url>" and named
// in a small notice over the game for a few seconds, instead of being handed
// to a system that knows no such scheme. Installed on the engine's open-URL
// service while it exists.
class StorePageStandIn {
public:
    static constexpr double kNoticeSeconds = 2.5;

    explicit StorePageStandIn(HostOverlay& overlay);
    ~StorePageStandIn();
    StorePageStandIn(const StorePageStandIn&) = delete;
    StorePageStandIn& operator=(const StorePageStandIn&) = delete;

    // True (handled) for a store link; other links go to the system's
    // browser, or, without one (headless runs), are only logged.
    bool open(const std::string& url);
    void setBrowserAllowed(bool allowed) { _browserAllowed = allowed; }
    // The page the notice names now, or "".
    const std::string& getShownPage() const { return _shownPage; }

private:
    HostOverlay& _overlay;
    engine::RefPtr<engine::Node> _notice;
    engine::RefPtr<engine::Node> _timers;
    std::string _shownPage;
    bool _browserAllowed = true;
};
