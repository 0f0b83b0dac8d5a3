#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;
// Quads smaller than this are drawn as they come: a copy or a split batch
// would cost more than it saves.
constexpr int kLargeArea = 128 * 128;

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
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    liveRenderers().push_back(this);
}

std::size_t SdlRenderer::PrescaledKeyHash::operator()(const PrescaledKey& key) const {
    std::size_t hash = std::hash<const void*>()(key.texture);
    for (const float coordinate : key.texCoords)
        hash = hash * 31 + std::bit_cast<std::uint32_t>(coordinate);
    for (const std::uint32_t part : {static_cast<std::uint32_t>(key.width),
                                     static_cast<std::uint32_t>(key.height), key.colour})
        hash = hash * 31 + part;
    return hash;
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
    // The copies die after the uploads are gone, so they find nothing to drop.
    std::unordered_map<PrescaledKey, Prescaled, PrescaledKeyHash> prescaled;
    prescaled.swap(_prescaled);
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void SdlRenderer::forgetTexture(const Texture2D* texture) {
    // Copies made from it die after the loop: each of them is forgotten too.
    std::vector<RefPtr<Texture2D>> copies;
    for (SdlRenderer* renderer : liveRenderers()) {
        // Quads queued with it go out while the pixels still exist.
        if (renderer->_batchTexture == texture) renderer->flush();
        if (renderer->recordsUndrawn(texture)) renderer->drawRecorded();
        // Another picture may be made at its address: a frame naming that
        // address is no longer known to look the same.
        renderer->_redrawNeeded = true;
        for (auto entry = renderer->_prescaled.begin(); entry != renderer->_prescaled.end();) {
            if (entry->first.texture != texture) {
                ++entry;
                continue;
            }
            copies.push_back(std::move(entry->second.copy));
            entry = renderer->_prescaled.erase(entry);
        }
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
    startCollecting();
    _cleared = false;
    // Nothing spills into the letterbox bars.
    _clips.assign(1, getDesignAreaPixels());
    if (!_skipUnchanged) clearTarget();
}

void SdlRenderer::startCollecting() {
    _frame.batches.clear();
    _frame.vertices.clear();
    _frame.indices.clear();
    _batchFirstVertex = 0;
    _batchFirstIndex = 0;
    _drawnBatches = 0;
}

void SdlRenderer::clearTarget() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    _cleared = true;
}

bool SdlRenderer::recordsUndrawn(const Texture2D* texture) const {
    for (std::size_t i = _drawnBatches; i < _frame.batches.size(); ++i)
        if (_frame.batches[i].texture == texture) return true;
    return false;
}

bool SdlRenderer::coversOutput(const Batch& batch) {
    if (batch.mode != SDL_BLENDMODE_NONE || !batch.texture || batch.vertexCount != 4) return false;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    const SDL_Rect whole{0, 0, w, h};
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&batch.clip, &whole, &seen) || !SDL_RectEquals(&seen, &whole))
        return false;
    // One upright quad: its opposite corners give its rectangle.
    const SDL_Vertex* corners = _frame.vertices.data() + batch.firstVertex;
    const auto [left, right] = std::minmax(corners[0].position.x, corners[2].position.x);
    const auto [top, bottom] = std::minmax(corners[0].position.y, corners[2].position.y);
    // Skipped if it cannot be uploaded: what lies under it must show then.
    return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(w) &&
           bottom >= static_cast<float>(h) && uploadedTexture(batch.texture);
}

void SdlRenderer::drawRecorded() {
    if (!_cleared) clearTarget();
    // An opaque picture written over the whole output hides everything
    // before it (a game's backdrop over the list it was opened from).
    for (std::size_t i = _frame.batches.size(); i > _drawnBatches; --i)
        if (coversOutput(_frame.batches[i - 1])) {
            _drawnBatches = i - 1;
            break;
        }
    for (; _drawnBatches < _frame.batches.size(); ++_drawnBatches)
        drawBatch(_frame.batches[_drawnBatches]);
}

bool SdlRenderer::Batch::operator==(const Batch& other) const {
    return texture == other.texture && mode == other.mode && scale == other.scale &&
           SDL_RectEquals(&clip, &other.clip) && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount;
}

bool SdlRenderer::Frame::operator==(const Frame& other) const {
    // Compared as bytes: the same floats, bit for bit (an empty vector may
    // have no storage to compare).
    return batches == other.batches && indices == other.indices &&
           vertices.size() == other.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(),
                                            vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void SdlRenderer::endFrame() {
    flush();
    if (_clips.size() != 1)
        log("Renderer: %zu clip pushes left open at the end of a frame", _clips.size() - 1);
    // Started early (a picture was read or died mid-frame): it must go out.
    if (_drawnBatches > 0 || _cleared) _redrawNeeded = true;
    _lastFrameShown = !_skipUnchanged || _redrawNeeded || !_captures.empty() || _frame != _shown;
    if (_lastFrameShown) {
        drawRecorded();
        writeCaptures();
        SDL_RenderPresent(_renderer);
        _lastFrameDrawCalls = _drawCalls;
        if (_skipUnchanged) {
            std::swap(_frame, _shown);
            startCollecting();
        }
        _redrawNeeded = false;
        countSightings();
    }
    _copiesSeen.clear();
    dropUnusedCopies();
}

void SdlRenderer::setSkipsUnchangedFrames(bool skip) {
    _skipUnchanged = skip;
    _redrawNeeded = true;
}

void SdlRenderer::countSightings() {
    for (auto entry = _copySightings.begin(); entry != _copySightings.end();)
        entry = _copiesSeen.contains(entry->first) ? std::next(entry) : _copySightings.erase(entry);
    for (const PrescaledKey& key : _copiesSeen)
        ++_copySightings[key];
}

std::size_t SdlRenderer::MirroredKeyHash::operator()(const MirroredKey& key) const {
    return std::hash<const void*>{}(key.texture) ^ (key.acrossX ? 1u : 0u) ^
           (key.acrossY ? 2u : 0u);
}

Texture2D* SdlRenderer::mirroredCopy(Texture2D* texture, bool acrossX, bool acrossY) {
    const MirroredKey key{texture, acrossX, acrossY};
    auto found = _mirrored.find(key);
    if (found != _mirrored.end()) {
        found->second.used = true;
        return found->second.copy.get();
    }
    SDL_Surface* source = texture->getSurface();
    SDL_Surface* target =
        source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!target) {
        log("Renderer: cannot mirror texture %s: %s", texture->getSourceName().c_str(),
            SDL_GetError());
        return nullptr;
    }
    auto* pixels = static_cast<std::uint32_t*>(target->pixels);
    const int stride = target->pitch / 4;
    if (acrossX)
        for (int y = 0; y < target->h; ++y)
            std::reverse(pixels + y * stride, pixels + y * stride + target->w);
    if (acrossY)
        for (int y = 0; y < target->h / 2; ++y)
            std::swap_ranges(pixels + y * stride, pixels + y * stride + target->w,
                             pixels + (target->h - 1 - y) * stride);
    Texture2D* copy = Texture2D::createWithSurface(target);
    if (!copy) return nullptr;
    copy->setLinearFilter(texture->isLinearFilter());
    copy->setSourceName(texture->getSourceName() + " (mirrored)");
    return _mirrored.emplace(key, Mirrored{texture, copy, true}).first->second.copy.get();
}

void SdlRenderer::dropUnusedCopies() {
    for (auto entry = _mirrored.begin(); entry != _mirrored.end();) {
        if (entry->second.used) {
            entry->second.used = false;
            ++entry;
        } else {
            entry = _mirrored.erase(entry);
        }
    }
    for (auto entry = _prescaled.begin(); entry != _prescaled.end();) {
        if (entry->second.used) {
            entry->second.used = false;
            ++entry;
        } else {
            entry = _prescaled.erase(entry);
        }
    }
}

bool SdlRenderer::keepsTranslucentStretch(const Texture2D* texture, BlendMode blend,
                                          const SDL_Rect& pixels) const {
    return _software && texture && blend == BlendMode::Normal && texture->isLinearFilter() &&
           pixels.w * pixels.h >= kLargeArea;
}

bool SdlRenderer::drawsOpaque(Texture2D* texture, const Quad& quad, const SDL_Rect& pixels) const {
    if (!_software || !texture || pixels.w * pixels.h < kLargeArea) return false;
    for (const Vertex& v : quad)
        if (v.color.a != 255) return false;
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    const auto [minU, maxU] = std::minmax({quad[0].texCoord.x, quad[2].texCoord.x});
    const auto [minV, maxV] = std::minmax({quad[0].texCoord.y, quad[2].texCoord.y});
    const int x0 = static_cast<int>(std::floor(minU * width));
    const int y0 = static_cast<int>(std::floor(minV * height));
    const int x1 = static_cast<int>(std::ceil(maxU * width));
    const int y1 = static_cast<int>(std::ceil(maxV * height));
    return texture->isOpaqueIn(x0, y0, x1 - x0, y1 - y0);
}

Texture2D* SdlRenderer::prescaledCopy(Texture2D* texture, const Quad& quad,
                                      const std::array<SDL_Vertex, 4>& corners,
                                      const SDL_Rect& pixels, bool opaque) {
    // A clip would cut the stretch differently from a copy, so only where the
    // whole quad is drawn, or where it runs past the output: SDL then
    // stretches it whole into a scratch picture and copies the part seen,
    // as a copy is copied. Copies stay within a few screens' worth.
    int outputWide = 0;
    int outputHigh = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWide, &outputHigh);
    const SDL_Rect output{0, 0, outputWide, outputHigh};
    SDL_Rect inside{};
    const bool pastOutput =
        !SDL_IntersectRect(&pixels, &output, &inside) || !SDL_RectEquals(&inside, &pixels);
    if (!pastOutput &&
        (!SDL_IntersectRect(&pixels, &_clips.back(), &inside) || !SDL_RectEquals(&inside, &pixels)))
        return nullptr;
    if (static_cast<long>(pixels.w) * pixels.h > 4L * outputWide * outputHigh) return nullptr;
    const Color4B& c = quad[0].color;
    for (const Vertex& v : quad)
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
            return nullptr;
    const std::array<float, 4> texCoords{quad[3].texCoord.x, quad[3].texCoord.y, quad[1].texCoord.x,
                                         quad[1].texCoord.y};
    const float sampledWide =
        std::abs(texCoords[2] - texCoords[0]) * static_cast<float>(texture->getPixelsWide());
    const float sampledHigh =
        std::abs(texCoords[3] - texCoords[1]) * static_cast<float>(texture->getPixelsHigh());
    if (sampledWide == static_cast<float>(pixels.w) && sampledHigh == static_cast<float>(pixels.h))
        return nullptr;  // not stretched: drawn as a copy already
    // A translucent quad's copy is the bare stretch, the same as a white
    // opaque one's.
    const std::uint32_t colour =
        opaque ? static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b
               : 0xffffffu;
    const PrescaledKey key{texture, texCoords, pixels.w, pixels.h, colour};
    auto found = _prescaled.find(key);
    if (found != _prescaled.end()) {
        found->second.used = true;
        return found->second.copy.get();
    }
    // Made once the quad was in two frames drawn in a row: a picture drawn
    // once (or left standing, its frames skipped) is not worth a copy.
    const auto sighted = _copySightings.find(key);
    if (sighted == _copySightings.end() || sighted->second < 2) {
        _copiesSeen.insert(key);
        return nullptr;
    }

    // Drawn by a renderer of the same kind, with the quad moved to the
    // corner of a target its size: the same sampling, so the same pixels.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.w, pixels.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* picture =
        renderer ? SDL_CreateTextureFromSurface(renderer, texture->getSurface()) : nullptr;
    bool drawn = false;
    if (picture) {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(
            picture, texture->isLinearFilter() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        std::array<SDL_Vertex, 4> moved = corners;
        for (SDL_Vertex& v : moved) {
            v.position.x -= static_cast<float>(pixels.x);
            v.position.y -= static_cast<float>(pixels.y);
            if (!opaque) v.color = SDL_Color{255, 255, 255, 255};
        }
        const int indices[] = {0, 1, 2, 2, 3, 0};
        drawn = SDL_RenderGeometry(renderer, picture, moved.data(), 4, indices, 6) == 0 &&
                SDL_RenderFlush(renderer) == 0;
        SDL_DestroyTexture(picture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (!drawn) {
        SDL_FreeSurface(target);
        return nullptr;
    }
    Texture2D* copy = Texture2D::createWithSurface(target);
    if (!copy) return nullptr;
    copy->setSourceName(texture->getSourceName() + " (pre-scaled)");
    return _prescaled.emplace(key, Prescaled{copy, true}).first->second.copy.get();
}

SDL_FPoint SdlRenderer::toPixels(const Vec2& world) const {
    return {_originX + world.x * _scale, _originY + (_designHeight - world.y) * _scale};
}

void SdlRenderer::drawQuad(Texture2D* texture, const Quad& quad, BlendMode blend) {
    if (!_clips.empty() && SDL_RectEmpty(&_clips.back())) return;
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
    const auto corner = [this, &quad, upright](int index) {
        const Vertex& v = quad[index];
        SDL_FPoint position = toPixels(v.position);
        if (upright) position = {std::round(position.x), std::round(position.y)};
        return SDL_Vertex{position, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                          SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    };
    if (!upright) {
        batchWith(texture, blend, false);
        for (int index : {0, 1, 2, 2, 3, 0}) {
            _frame.vertices.push_back(corner(index));
            _frame.indices.push_back(static_cast<int>(_frame.vertices.size() - _batchFirstVertex) -
                                     1);
        }
        return;
    }
    // SDL blits the triangles as one rectangle when they start at its
    // top-left corner with the picture running the same way: the corners are
    // put in that order (a negative scale leaves them elsewhere), and a
    // picture running against its rectangle is drawn from a mirrored copy.
    // SDL would hand such a quad to its rotating copy, which reads outside
    // its source when the quad is scaled: garbage, or a crash for a large one.
    const std::array<SDL_Vertex, 4> given{corner(0), corner(1), corner(2), corner(3)};
    const auto [left, right] = std::minmax(given[0].position.x, given[2].position.x);
    const auto [top, bottom] = std::minmax(given[0].position.y, given[2].position.y);
    const auto at = [&given](float x, float y) {
        for (const SDL_Vertex& v : given)
            if (v.position.x == x && v.position.y == y) return v;
        return given[0];
    };
    std::array<SDL_Vertex, 4> corners{at(left, top), at(right, top), at(right, bottom),
                                      at(left, bottom)};
    const bool acrossX = corners[0].tex_coord.x > corners[1].tex_coord.x;
    const bool acrossY = corners[0].tex_coord.y > corners[3].tex_coord.y;
    Texture2D* const sampled = texture;
    if (texture && (acrossX || acrossY)) {
        if (Texture2D* copy = mirroredCopy(texture, acrossX, acrossY)) {
            texture = copy;
            for (SDL_Vertex& v : corners) {
                if (acrossX) v.tex_coord.x = 1.0f - v.tex_coord.x;
                if (acrossY) v.tex_coord.y = 1.0f - v.tex_coord.y;
            }
        }
    }
    const SDL_Rect pixels{static_cast<int>(left), static_cast<int>(top),
                          static_cast<int>(right - left), static_cast<int>(bottom - top)};
    const bool opaque = blend == BlendMode::Normal && drawsOpaque(sampled, quad, pixels);
    if (opaque || keepsTranslucentStretch(texture, blend, pixels)) {
        if (Texture2D* copy = prescaledCopy(texture, quad, corners, pixels, opaque)) {
            texture = copy;
            // An opaque copy has the tint in it; a translucent one is tinted
            // and faded as it blends.
            const SDL_Color tint = opaque ? SDL_Color{255, 255, 255, 255} : corners[0].color;
            corners = {SDL_Vertex{{left, top}, tint, {0.0f, 0.0f}},
                       SDL_Vertex{{right, top}, tint, {1.0f, 0.0f}},
                       SDL_Vertex{{right, bottom}, tint, {1.0f, 1.0f}},
                       SDL_Vertex{{left, bottom}, tint, {0.0f, 1.0f}}};
        }
    }
    batchWith(texture, blend, opaque);
    const int base = static_cast<int>(_frame.vertices.size() - _batchFirstVertex);
    _frame.vertices.insert(_frame.vertices.end(), corners.begin(), corners.end());
    for (int index : {0, 1, 2, 2, 3, 0})
        _frame.indices.push_back(base + index);
}

void SdlRenderer::batchWith(Texture2D* texture, BlendMode blend, bool opaque) {
    if (_frame.vertices.size() > _batchFirstVertex &&
        (texture != _batchTexture || blend != _batchBlend || opaque != _batchOpaque))
        flush();
    _batchTexture = texture;
    _batchBlend = blend;
    _batchOpaque = opaque;
}

void SdlRenderer::flush() {
    if (_frame.vertices.size() == _batchFirstVertex) return;
    const SDL_BlendMode mode = _batchOpaque                         ? SDL_BLENDMODE_NONE
                               : _batchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                    : SDL_BLENDMODE_BLEND;
    const SDL_ScaleMode scale = _batchTexture && !_batchTexture->isLinearFilter()
                                    ? SDL_ScaleModeNearest
                                    : SDL_ScaleModeLinear;
    _frame.batches.push_back(Batch{_batchTexture, mode, scale, _clips.back(), _batchFirstVertex,
                                   _frame.vertices.size() - _batchFirstVertex, _batchFirstIndex,
                                   _frame.indices.size() - _batchFirstIndex});
    _batchFirstVertex = _frame.vertices.size();
    _batchFirstIndex = _frame.indices.size();
}

void SdlRenderer::drawBatch(const Batch& batch) {
    SDL_RenderSetClipRect(_renderer, &batch.clip);
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
        texture = uploadedTexture(batch.texture);
        if (texture) {
            SDL_SetTextureBlendMode(texture, batch.mode);
            SDL_SetTextureScaleMode(texture, batch.scale);
        }
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, batch.mode);
    }
    // A texture that could not be uploaded is skipped rather than drawn as a
    // solid block.
    if (texture || !batch.texture) {
        SDL_RenderGeometry(_renderer, texture, _frame.vertices.data() + batch.firstVertex,
                           static_cast<int>(batch.vertexCount),
                           _frame.indices.data() + batch.firstIndex,
                           static_cast<int>(batch.indexCount));
        ++_drawCalls;
    }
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
}

void SdlRenderer::popClipRect() {
    if (_clips.size() <= 1) {
        log("Renderer: clip pop without a push ignored");
        return;
    }
    flush();
    _clips.pop_back();
}

SDL_Surface* SdlRenderer::readPixels(const SDL_Rect& area) {
    flush();
    drawRecorded();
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
