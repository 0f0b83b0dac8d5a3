#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class FrameOverlay;

// The renderer the director draws with while the host shows a FrameOverlay:
// passes the scene's drawing to `target` and adds the overlay on top at the
// end of each frame. Captures the game asks for are written from a frame
// without the overlay, as a phone's capture never holds the native ad views
// above the game; `requestCaptureWithOverlay` keeps it (the host's own
// screenshot of what is on screen).
class OverlayRenderer : public Renderer {
public:
    // Neither is owned; `overlay` may be null.
    OverlayRenderer(Renderer* target, FrameOverlay* overlay) : _target(target), _overlay(overlay) {}

    void beginFrame() override { _target->beginFrame(); }
    // Draws the overlay (unless a game capture is due), then ends the frame.
    void endFrame() override;
    void drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) override {
        _target->drawQuad(texture, quad, blend);
    }
    void pushClipRect(const Rect& worldRect) override { _target->pushClipRect(worldRect); }
    void popClipRect() override { _target->popClipRect(); }
    // Queued for the next frame, which is then written without the overlay.
    void requestCapture(const std::string& fullPath, CaptureCallback callback) override;
    Size getOutputSize() const override { return _target->getOutputSize(); }

    void requestCaptureWithOverlay(const std::string& fullPath, CaptureCallback callback) {
        _captureDue = true;
        _target->requestCapture(fullPath, std::move(callback));
    }
    // A capture of either kind waits for the next frame.
    bool isCaptureDue() const { return _captureDue; }

private:
    struct Capture {
        std::string path;
        CaptureCallback callback;
    };

    Renderer* _target;
    FrameOverlay* _overlay;
    std::vector<Capture> _gameCaptures;
    bool _captureDue = false;
};

}  // namespace engine
