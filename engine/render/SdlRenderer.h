#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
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

    // Geometry calls sent during the last frame shown.
    unsigned getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }

    // When on, a frame is collected and sent to SDL only at its end, and
    // neither drawn nor presented when it would look exactly like the frame
    // shown last: same quads, pictures, blends and clips, no capture due and
    // nothing redrawn in between, so the target keeps the same picture. A
    // window's driver then skips a full repaint, a headless run the drawing.
    // Off (drawn as it comes) by default.
    void setSkipsUnchangedFrames(bool skip);
    // The next frame is drawn and presented even if unchanged (the window was
    // exposed, resized or its contents lost).
    void redrawNextFrame() { _redrawNeeded = true; }
    // Whether the last frame was drawn and presented.
    bool wasLastFrameShown() const { return _lastFrameShown; }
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

    // A large stretched quad drawn once at its size on screen, so later
    // frames copy it unscaled: the same pixels for a fraction of the work.
    // An opaque quad's copy has its tint in it; a translucent one's is the
    // bare stretch (white), blended with the tint and opacity as SDL blends
    // its own stretch. Made in the third frame drawn in a row with the quad;
    // entries not drawn in a frame are dropped at its end.
    struct PrescaledKey {
        const Texture2D* texture;
        std::array<float, 4> texCoords;  // left, top, right, bottom
        int width, height;
        std::uint32_t colour;
        bool operator==(const PrescaledKey&) const = default;
    };
    struct PrescaledKeyHash {
        std::size_t operator()(const PrescaledKey& key) const;
    };
    struct Prescaled {
        RefPtr<Texture2D> copy;
        bool used = true;
    };

    // A picture stored mirrored, so a quad drawn flipped can be sent to SDL
    // upright: SDL's software renderer hands a flipped rectangle to a
    // rotating copy that reads outside its source when the rectangle is
    // scaled (a crash for large pictures). Kept, with the picture it was
    // made from, while quads use it; dropped at the end of a frame without.
    struct MirroredKey {
        const Texture2D* texture;
        bool acrossX, acrossY;
        bool operator==(const MirroredKey&) const = default;
    };
    struct MirroredKeyHash {
        std::size_t operator()(const MirroredKey& key) const;
    };
    struct Mirrored {
        RefPtr<Texture2D> source;
        RefPtr<Texture2D> copy;
        bool used = true;
    };
    // `texture` mirrored left to right and/or top to bottom; null when no
    // copy can be made.
    Texture2D* mirroredCopy(Texture2D* texture, bool acrossX, bool acrossY);

    // Whether the quad's texels are all opaque where it samples, so it may be
    // drawn without blending (same pixels, less work). Only on SDL's software
    // rasteriser, whose samples stay inside the sampled area; only for large
    // quads, where the saving is worth a split batch.
    bool drawsOpaque(Texture2D* texture, const Quad& quad, const SDL_Rect& pixels) const;
    // Whether a translucent quad may be drawn from a pre-scaled copy: SDL's
    // software renderer stretches a smoothly scaled picture that blends into
    // a scratch picture first, then blends that unscaled, so a kept stretch
    // gives the same pixels. Only for large quads, as for opaque ones.
    bool keepsTranslucentStretch(const Texture2D* texture, BlendMode blend,
                                 const SDL_Rect& pixels) const;
    // The pre-scaled copy of an upright quad whose `corners` (in output
    // pixels, as sent to SDL) cover `pixels`, with the tint in it when
    // `opaque`, or null when the quad is not stretched, is clipped, has
    // corners of different colours or no copy can be made.
    Texture2D* prescaledCopy(Texture2D* texture, const Quad& quad,
                             const std::array<SDL_Vertex, 4>& corners, const SDL_Rect& pixels,
                             bool opaque);
    // After a frame drawn: counts the quads of `_copiesSeen` in, the others out.
    void countSightings();
    void dropUnusedCopies();
    // Starts a new batch unless the quads collected so far go the same way.
    void batchWith(Texture2D* texture, BlendMode blend, bool opaque);
    // One run of quads with the same picture and blend under one clip: one
    // geometry call. Vertices and indices are ranges of the frame's own.
    struct Batch {
        Texture2D* texture;
        SDL_BlendMode mode;
        SDL_ScaleMode scale;
        SDL_Rect clip;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
        bool operator==(const Batch&) const;
    };
    struct Frame {
        std::vector<Batch> batches;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;  // from each batch's first vertex
        bool operator==(const Frame& other) const;
    };

    // Ends the batch being collected; batches are drawn at the end of the
    // frame (or earlier when pixels are read or a picture dies).
    void flush();
    // Empties the frame being collected.
    void startCollecting();
    void clearTarget();
    // Sends the batches of this frame not yet drawn to SDL, from the last
    // one that covers the output if any.
    void drawRecorded();
    // Whether `batch` is one upright picture written without blending over
    // the whole output: nothing drawn before it shows.
    bool coversOutput(const Batch& batch);
    void drawBatch(const Batch& batch);
    // Whether a batch of this frame not yet drawn uses `texture`.
    bool recordsUndrawn(const Texture2D* texture) const;
    SDL_Texture* uploadedTexture(Texture2D* texture);
    SDL_FPoint toPixels(const Vec2& world) const;
    void writeCaptures();

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture2D*, SDL_Texture*> _uploads;

    // Frame mapping, taken from the director at the start of each frame.
    float _scale = 1.0f;
    float _originX = 0.0f;
    float _originY = 0.0f;
    float _designHeight = 0.0f;

    bool _software = false;  // SDL's own rasteriser draws
    std::unordered_map<PrescaledKey, Prescaled, PrescaledKeyHash> _prescaled;
    // Quads without a copy: in how many frames drawn in a row they were,
    // and those in this frame.
    std::unordered_map<PrescaledKey, int, PrescaledKeyHash> _copySightings;
    std::unordered_set<PrescaledKey, PrescaledKeyHash> _copiesSeen;
    std::unordered_map<MirroredKey, Mirrored, MirroredKeyHash> _mirrored;

    // The batch being collected.
    Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Normal;
    bool _batchOpaque = false;  // drawn without blending
    std::size_t _batchFirstVertex = 0;
    std::size_t _batchFirstIndex = 0;

    Frame _frame;                   // being drawn
    Frame _shown;                   // the last one presented, when frames are compared
    std::size_t _drawnBatches = 0;  // of _frame, sent to SDL
    bool _cleared = false;          // the target is cleared for _frame
    bool _skipUnchanged = false;
    bool _redrawNeeded = true;
    bool _lastFrameShown = false;

    // Clip stack in output pixels; the bottom entry is the design area.
    std::vector<SDL_Rect> _clips;

    std::vector<PendingCapture> _captures;
    unsigned _drawCalls = 0;
    unsigned _lastFrameDrawCalls = 0;
};

}  // namespace engine
