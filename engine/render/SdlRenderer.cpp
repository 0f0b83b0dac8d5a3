#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;

// Every renderer alive, so a dying texture can drop its uploads everywhere.
std::vector<SdlRenderer*>& liveRenderers() {
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

void postCaptureResult(const CaptureCallback& callback, bool ok, const std::string& path) {
    if (!callback) return;
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [callback, ok, path] { callback(ok, path); });
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    liveRenderers().push_back(this);
}

SdlRenderer::~SdlRenderer() {
    destroyRenderer();
}

void SdlRenderer::destroyRenderer() {
    if (!_renderer) return;
    for (const PendingCapture& capture : _captures) {
        log("Screen capture to %s failed: the renderer closed first", capture.path.c_str());
        postCaptureResult(capture.callback, false, capture.path);
    }
    _captures.clear();
    for (auto& [texture, uploaded] : _uploads)
        if (uploaded) SDL_DestroyTexture(uploaded);
    _uploads.clear();
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void SdlRenderer::forgetTexture(const Texture2D* texture) {
    for (SdlRenderer* renderer : liveRenderers()) {
        // Quads queued with it go out while the pixels still exist.
        if (renderer->_batchTexture == texture) renderer->flush();
        auto it = renderer->_uploads.find(texture);
        if (it == renderer->_uploads.end()) continue;
        if (it->second) SDL_DestroyTexture(it->second);
        renderer->_uploads.erase(it);
    }
}

Size SdlRenderer::getOutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Rect SdlRenderer::getDesignAreaPixels() const {
    const Rect& viewport = Director::getInstance()->getViewport();
    const int x0 = static_cast<int>(std::lround(viewport.getMinX()));
    const int y0 = static_cast<int>(std::lround(viewport.getMinY()));
    const int x1 = static_cast<int>(std::lround(viewport.getMaxX()));
    const int y1 = static_cast<int>(std::lround(viewport.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::beginFrame() {
    const Director* director = Director::getInstance();
    _scale = director->getViewportScale();
    _originX = director->getViewport().getMinX();
    _originY = director->getViewport().getMinY();
    _designHeight = director->getDesignResolutionSize().height;
    _drawCalls = 0;
    _vertices.clear();
    _indices.clear();

    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Nothing spills into the letterbox bars.
    _clips.assign(1, getDesignAreaPixels());
    applyClip();
}

void SdlRenderer::endFrame() {
    flush();
    if (_clips.size() != 1)
        log("Renderer: %zu clip pushes left open at the end of a frame", _clips.size() - 1);
    writeCaptures();
    SDL_RenderPresent(_renderer);
    _lastFrameDrawCalls = _drawCalls;
}

SDL_FPoint SdlRenderer::toPixels(const Vec2& world) const {
    return {_originX + world.x * _scale, _originY + (_designHeight - world.y) * _scale};
}

void SdlRenderer::drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) {
    if (!_clips.empty() && SDL_RectEmpty(&_clips.back())) return;
    if (!_vertices.empty() && (texture != _batchTexture || blend != _batchBlend)) flush();
    _batchTexture = texture;
    _batchBlend = blend;
    // SDL's software renderer redraws two triangles that share an edge and
    // make an axis-aligned rectangle as a blit, about ten times faster than
    // filling them, but only draws it right when the picture is upright in
    // the rectangle (flips allowed) and the corners come top-left first. A
    // quad with its picture turned (a node at 90 degrees, a frame stored
    // turned in its sheet) gets triangles that share no vertex, so SDL
    // fills them as given. The blit takes whole pixels, cutting the corner
    // and the size down separately, so a rectangle from x 42.7 to 725.3 would
    // end at 724 and leave a black column beside it: its edges are rounded
    // here instead, which covers the pixels whose centres lie inside, as a
    // graphics card does, and leaves no seam between tiles that meet.
    const bool upright =
        quad[0].position.y == quad[1].position.y && quad[1].position.x == quad[2].position.x &&
        quad[0].texCoord.y == quad[1].texCoord.y && quad[1].texCoord.x == quad[2].texCoord.x;
    const int base = static_cast<int>(_vertices.size());
    const auto push = [this, &quad, upright](int corner) {
        const Vertex& v = quad[corner];
        SDL_FPoint position = toPixels(v.position);
        if (upright) position = {std::round(position.x), std::round(position.y)};
        _vertices.push_back(SDL_Vertex{position,
                                       SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                       SDL_FPoint{v.texCoord.x, v.texCoord.y}});
    };
    if (upright) {
        for (int corner : {3, 2, 1, 0})
            push(corner);
        for (int index : {0, 1, 2, 2, 3, 0})
            _indices.push_back(base + index);
    } else {
        for (int corner : {0, 1, 2, 2, 3, 0}) {
            push(corner);
            _indices.push_back(static_cast<int>(_vertices.size()) - 1);
        }
    }
}

void SdlRenderer::flush() {
    if (_vertices.empty()) return;
    const SDL_BlendMode mode =
        _batchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    if (_batchTexture) {
        texture = uploadedTexture(_batchTexture);
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureScaleMode(texture, _batchTexture->isLinearFilter()
                                                 ? SDL_ScaleModeLinear
                                                 : SDL_ScaleModeNearest);
        }
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    // A texture that could not be uploaded is skipped rather than drawn as a
    // solid block.
    if (texture || !_batchTexture) {
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
        ++_drawCalls;
    }
    _vertices.clear();
    _indices.clear();
}

SDL_Texture* SdlRenderer::uploadedTexture(Texture2D* texture) {
    auto it = _uploads.find(texture);
    if (it != _uploads.end()) return it->second;
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(_renderer, texture->getSurface());
    // A failure is remembered too, so it is logged once rather than every frame.
    if (!uploaded)
        log("Renderer: cannot upload texture %s: %s", texture->getSourceName().c_str(),
            SDL_GetError());
    _uploads.emplace(texture, uploaded);
    return uploaded;
}

void SdlRenderer::applyClip() {
    SDL_RenderSetClipRect(_renderer, &_clips.back());
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    flush();
    const SDL_FPoint topLeft = toPixels({worldRect.getMinX(), worldRect.getMaxY()});
    const SDL_FPoint bottomRight = toPixels({worldRect.getMaxX(), worldRect.getMinY()});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x));
    const int y1 = static_cast<int>(std::lround(bottomRight.y));
    const SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect clip{0, 0, 0, 0};
    if (_clips.empty()) {
        clip = wanted;
    } else if (!SDL_IntersectRect(&_clips.back(), &wanted, &clip)) {
        clip = SDL_Rect{0, 0, 0, 0};
    }
    _clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (_clips.size() <= 1) {
        log("Renderer: clip pop without a push ignored");
        return;
    }
    flush();
    _clips.pop_back();
    applyClip();
}

SDL_Surface* SdlRenderer::readPixels(const SDL_Rect& area) {
    flush();
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
        0) {
        log("Renderer: cannot read pixels: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

void SdlRenderer::requestCapture(const std::string& fullPath, CaptureCallback callback) {
    _captures.push_back({fullPath, std::move(callback)});
}

void SdlRenderer::writeCaptures() {
    if (_captures.empty()) return;
    SDL_Surface* image = readPixels(getDesignAreaPixels());
    for (const PendingCapture& capture : _captures) {
        bool ok = false;
        if (image) {
            ok = endsWithPng(capture.path)
                     ? IMG_SavePNG(image, capture.path.c_str()) == 0
                     : IMG_SaveJPG(image, capture.path.c_str(), kJpegQuality) == 0;
        }
        if (!ok) log("Screen capture to %s failed: %s", capture.path.c_str(), SDL_GetError());
        postCaptureResult(capture.callback, ok, capture.path);
    }
    _captures.clear();
    SDL_FreeSurface(image);
}

}  // namespace engine
