#pragma once

#include <functional>
#include <vector>

#include "engine/app/FrameOverlay.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// The layer the desktop host draws over the game: banner strips, the
// interstitial, the video "player", the share menu and toasts. Panels are
// plain engine nodes in design units under one root that is not part of the
// game's scene. A panel added with a tap handler is modal: while one is shown
// every press belongs to the overlay, and its release goes to the newest modal
// panel.
class HostOverlay : public engine::FrameOverlay {
public:
    // Called with the release position in design units.
    using TapHandler = std::function<void(const engine::Vec2& location)>;

    HostOverlay();

    // Shows `panel` at `zOrder` over the game (retained until removed).
    void addPanel(engine::Node* panel, int zOrder, TapHandler onTap = {});
    // Takes `panel` off again; unknown panels are ignored.
    void removePanel(engine::Node* panel);
    bool isShowing(const engine::Node* panel) const;
    bool hasModalPanel() const { return !_modal.empty(); }
    const engine::Node* getRoot() const { return _root.get(); }

    void draw(engine::Renderer* renderer) override;
    bool pressBegan(const engine::Vec2& location) override;
    void pressEnded(const engine::Vec2& location) override;

private:
    struct Modal {
        engine::Node* panel;
        TapHandler onTap;
    };

    engine::RefPtr<engine::Node> _root;
    std::vector<Modal> _modal;  // oldest first
};
