#include "engine/app/OverlayRenderer.h"

#include <utility>

#include "engine/app/FrameOverlay.h"

namespace engine {

void OverlayRenderer::requestCapture(const std::string& fullPath, CaptureCallback callback) {
    _gameCaptures.push_back({fullPath, std::move(callback)});
    _captureDue = true;
}

void OverlayRenderer::endFrame() {
    // A frame that is captured for the game goes out without the overlay: one
    // frame without a banner is not seen, a banner in the player's photo is.
    const bool captureDue = !_gameCaptures.empty();
    for (Capture& capture : _gameCaptures)
        _target->requestCapture(capture.path, std::move(capture.callback));
    _gameCaptures.clear();
    _captureDue = false;
    if (_overlay && !captureDue) _overlay->draw(_target);
    _target->endFrame();
}

}  // namespace engine
