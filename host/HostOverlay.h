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
// every press and the back key belong to the overlay; a release goes to the
// newest modal panel, and so does the back key, as on a phone where it closes
// the dialog on top. A modal panel without a back handler swallows the key.
class HostOverlay : public engine::FrameOverlay {
public:
    // Called with the release position in design units.
    using TapHandler = std::function<void(const engine::Vec2& location)>;
    using BackHandler = std::function<void()>;

    HostOverlay();

    // Shows `panel` at `zOrder` over the game (retained until removed).
    void addPanel(engine::Node* panel, int zOrder, TapHandler onTap = {}, BackHandler onBack = {});
    // Takes `panel` off again; unknown panels are ignored.
    void removePanel(engine::Node* panel);
    bool isShowing(const engine::Node* panel) const;
    bool hasModalPanel() const { return !_modal.empty(); }
    const engine::Node* getRoot() const { return _root.get(); }

    void draw(engine::Renderer* renderer) override;
    bool needsFrames() const override { return _root->getChildrenCount() > 0; }
    bool pressBegan(const engine::Vec2& location) override;
    void pressEnded(const engine::Vec2& location) override;
    bool backPressed() override;

private:
    struct Modal {
        engine::Node* panel;
        TapHandler onTap;
        BackHandler onBack;
    };

    engine::RefPtr<engine::Node> _root;
    std::vector<Modal> _modal;  // oldest first
};
