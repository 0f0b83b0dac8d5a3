/*
 * Shows panels by hanging them under one root node, and keeps a second list of the modal ones,
 * whose last entry receives releases and the back key.
 */
#include "host/HostOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/math/AffineTransform.h"

HostOverlay::HostOverlay() : _root(engine::Node::create()) {}

void HostOverlay::addPanel(engine::Node* panel, int zOrder, TapHandler onTap, BackHandler onBack) {
    // A panel already shown is left as it is, so a second call can't change its order or handlers.
    if (!panel || panel->getParent() == _root.get()) return;
    _root->addChild(panel, zOrder);
    if (onTap) _modal.push_back({panel, std::move(onTap), std::move(onBack)});
}

void HostOverlay::removePanel(engine::Node* panel) {
    if (!panel || panel->getParent() != _root.get()) return;
    // The modal entry holds a plain pointer, so it goes before the root lets go of the panel,
    // which may free it.
    std::erase_if(_modal, [panel](const Modal& modal) { return modal.panel == panel; });
    panel->removeFromParent();
}

bool HostOverlay::isShowing(const engine::Node* panel) const {
    return panel && panel->getParent() == _root.get();
}

void HostOverlay::draw(engine::Renderer* renderer) {
    _root->visit(renderer, engine::AffineTransform::identity());
}

bool HostOverlay::pressBegan(const engine::Vec2&) {
    return hasModalPanel();
}

void HostOverlay::pressEnded(const engine::Vec2& location) {
    if (_modal.empty()) return;
    // A copy: the handler usually removes its own panel.
    const TapHandler onTap = _modal.back().onTap;
    onTap(location);
}

bool HostOverlay::backPressed() {
    if (_modal.empty()) return false;
    // A copy, as for taps: the handler usually removes its own panel.
    if (const BackHandler onBack = _modal.back().onBack) onBack();
    return true;
}
