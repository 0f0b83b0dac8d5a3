#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class FrameOverlay;
class SdlRenderer;

// The renderer the director draws with while the host shows a FrameOverlay:
// passes the scene's drawing to `target` and adds the overlay on top at the
// end of each frame. Captures the game asks for are written from a frame
// without the overlay, as a phone's capture never holds the native ad views
// above the game; `requestCaptureWithOverlay` is the host's own screenshot of
// what is on screen: the whole frame, letterbox bars and overlay included.
class OverlayRenderer : public Renderer {
public:
    // Neither is owned; `overlay` may be null.
    OverlayRenderer(SdlRenderer* target, FrameOverlay* overlay);

    void beginFrame() override;
    // Draws the overlay (unless a game capture is due), then ends the frame.
    void endFrame() override;
    void drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    // Queued for the next frame, which is then written without the overlay.
    void requestCapture(const std::string& fullPath, CaptureCallback callback) override;
    Size getOutputSize() const override;

    // Saves the next frame as shown (PNG for a ".png" name, else JPG);
    // `callback` runs on the main thread after that frame.
    void requestCaptureWithOverlay(const std::string& fullPath, CaptureCallback callback);
    // A capture of either kind waits for the next frame.
    bool isCaptureDue() const { return _captureDue || !_frameCaptures.empty(); }

private:
    struct Capture {
        std::string path;
        CaptureCallback callback;
    };

    void writeFrameCaptures();

    SdlRenderer* _target;
    FrameOverlay* _overlay;
    std::vector<Capture> _gameCaptures;
    std::vector<Capture> _frameCaptures;
    bool _captureDue = false;
};

}  // namespace engine
