/*
 * Forwards the scene's drawing straight to the target renderer and settles at the end of each
 * frame what goes on top of it. Capture requests only join one of two queues; endFrame empties
 * them. If the game has captures waiting, they go to the target and the overlay stays off;
 * otherwise the overlay is drawn and the host's screenshots are written. One frame thus never
 * serves both queues, and host screenshots wait for as long as each frame has a game capture.
 */
#include "engine/app/OverlayRenderer.h"

#include <SDL_image.h>
#include <strings.h>

#include <utility>

#include "engine/app/FrameOverlay.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;

// Ignores case, so "shot.PNG" counts too. The length test comes first because the pointer
// arithmetic would start before the string for names under four characters.
bool endsWithPng(const std::string& path) {
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
}

}  // namespace

OverlayRenderer::OverlayRenderer(SdlRenderer* target, FrameOverlay* overlay)
    : _target(target), _overlay(overlay) {}

void OverlayRenderer::beginFrame() {
    _target->beginFrame();
}

void OverlayRenderer::drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) {
    _target->drawQuad(texture, quad, blend);
}

void OverlayRenderer::pushClipRect(const Rect& worldRect) {
    _target->pushClipRect(worldRect);
}

void OverlayRenderer::popClipRect() {
    _target->popClipRect();
}

Size OverlayRenderer::getOutputSize() const {
    return _target->getOutputSize();
}

void OverlayRenderer::requestCapture(const std::string& fullPath, CaptureCallback callback) {
    _gameCaptures.push_back({fullPath, std::move(callback)});
    // isCaptureDue reads this flag, which makes Application draw a frame for the capture even
    // while the game is paused in the foreground.
    _captureDue = true;
}

void OverlayRenderer::requestCaptureWithOverlay(const std::string& fullPath,
                                                CaptureCallback callback) {
    _frameCaptures.push_back({fullPath, std::move(callback)});
}

void OverlayRenderer::endFrame() {
    // A frame that is captured for the game goes out without the overlay: one
    // frame without a banner is not seen, a banner in the player's photo is.
    // The host's screenshots then wait for the next frame.
    const bool captureDue = !_gameCaptures.empty();
    for (Capture& capture : _gameCaptures)
        _target->requestCapture(capture.path, std::move(capture.callback));
    _gameCaptures.clear();
    _captureDue = false;
    if (_overlay && !captureDue) _overlay->draw(_target);
    if (!captureDue) writeFrameCaptures();
    _target->endFrame();
}

void OverlayRenderer::writeFrameCaptures() {
    if (_frameCaptures.empty()) return;
    const Size size = _target->getOutputSize();
    // Read before the frame is presented: a window's back buffer is gone after.
    SDL_Surface* image =
        _target->readPixels({0, 0, static_cast<int>(size.width), static_cast<int>(size.height)});
    // One read of the pixels serves every queued screenshot. If that read gave null, each capture
    // fails and its callback still hears false.
    for (Capture& capture : _frameCaptures) {
        const bool ok =
            image && (endsWithPng(capture.path)
                          ? IMG_SavePNG(image, capture.path.c_str()) == 0
                          : IMG_SaveJPG(image, capture.path.c_str(), kJpegQuality) == 0);
        if (!ok) log("Screenshot to %s failed: %s", capture.path.c_str(), SDL_GetError());
        if (capture.callback) {
            // The closure owns the callback and a copy of the path, because the queue is cleared
            // below and may be gone before the closure runs.
            Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [callback = std::move(capture.callback), ok, path = capture.path] {
                    callback(ok, path);
                });
        }
    }
    _frameCaptures.clear();
    SDL_FreeSurface(image);
}

}  // namespace engine
