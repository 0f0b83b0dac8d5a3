#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The drawing shared by both backends, on an SDL_Renderer: quads become
// SDL_RenderGeometry calls, one per run of quads with the same texture and
// blend; clips become SDL clip rectangles. Textures are uploaded lazily the
// first time this renderer draws them and dropped when the texture dies, so a
// Texture2D works with any number of renderers created in any order.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void requestCapture(const std::string& fullPath, CaptureCallback callback) override;
    Size getOutputSize() const override;

    // Copies `area` (output pixels, origin top-left) of what has been drawn
    // into a new RGBA32 surface the caller frees; null on failure. Pending
    // geometry is flushed first. On a window, valid until the frame is
    // presented (inside endFrame).
    SDL_Surface* readPixels(const SDL_Rect& area);
    // The design area of the current viewport in output pixels.
    SDL_Rect getDesignAreaPixels() const;

    // Geometry calls sent during the last completed frame.
    unsigned getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }
    SDL_Renderer* getSdlRenderer() const { return _renderer; }

    // Drops the uploads of `texture` in every live renderer (its destructor
    // calls this).
    static void forgetTexture(const Texture2D* texture);

protected:
    // Takes ownership of `renderer` (must not be null).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Destroys the SDL renderer and its uploads; backends call it before
    // freeing the target it draws into (idempotent).
    void destroyRenderer();

private:
    struct PendingCapture {
        std::string path;
        CaptureCallback callback;
    };

    void flush();
    SDL_Texture* uploadedTexture(Texture2D* texture);
    void applyClip();
    SDL_FPoint toPixels(const Vec2& world) const;
    void writeCaptures();

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture2D*, SDL_Texture*> _uploads;

    // Frame mapping, taken from the director at the start of each frame.
    float _scale = 1.0f;
    float _originX = 0.0f;
    float _originY = 0.0f;
    float _designHeight = 0.0f;

    // The batch being collected.
    Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Normal;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;

    // Clip stack in output pixels; the bottom entry is the design area.
    std::vector<SDL_Rect> _clips;

    std::vector<PendingCapture> _captures;
    unsigned _drawCalls = 0;
    unsigned _lastFrameDrawCalls = 0;
};

}  // namespace engine
