/*
 * Renders a whole text with SDL_ttf into one texture and shows it as a single quad. `create` and
 * `setString` store their values and call `redraw`, which replaces the texture and content size;
 * `draw` just queues what is there.
 */
#include "engine/text/LabelTTF.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphQuad.h"
#include "engine/text/TtfMeasure.h"

namespace engine {
namespace {

int wrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        // Left shares the return after the switch, which also covers a value outside the
        // enumeration.
        case TextAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& font, float pointSize,
                           float maxLineWidth, TextAlignment alignment) {
    auto* label = new LabelTTF();
    label->init();
    label->setAnchorPoint({0.5f, 0.5f});
    label->_text = text;
    label->_font = font;
    label->_pointSize = pointSize;
    label->_maxLineWidth = maxLineWidth;
    label->_alignment = alignment;
    // `redraw` reports false only when there is no font. The label isn't autoreleased yet, so it
    // is deleted directly.
    if (!label->redraw()) {
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

void LabelTTF::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    redraw();
}

bool LabelTTF::redraw() {
    TTF_Font* font = TtfMeasure::getInstance().fontFor(_font, _pointSize, _text);
    if (!font) return false;
    // Dropped first, so that empty text or a failed rendering leaves nothing for `draw` to show.
    _texture = nullptr;
    if (_text.empty()) {
        // Empty text has no width but keeps the height of one line.
        setContentSize({0.0f, static_cast<float>(TTF_FontLineSkip(font))});
        return true;
    }
    // The alignment is state of the TTF_Font, not an argument of the rendering call, so it is set
    // before each one.
    TTF_SetFontWrappedAlign(font, wrappedAlign(_alignment));
    // A wrap length of 0 breaks at line ends only.
    const auto wrap = static_cast<Uint32>(std::max(0L, std::lround(_maxLineWidth)));
    // Rendered in white; the node's colour and opacity go with the quad in `draw`, so changing
    // them needs no `redraw`.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!surface) {
        log("LabelTTF: can't draw \"%s\": %s", _text.c_str(), TTF_GetError());
        setContentSize({0.0f, static_cast<float>(TTF_FontLineSkip(font))});
        return true;
    }
    _texture = Texture2D::createWithSurface(surface);
    setContentSize(_texture ? _texture->getContentSize() : Size{});
    return true;
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !_texture || getDisplayedOpacity() == 0) return;
    const Size size = _texture->getContentSize();
    // Serves as both target and source, so one texture pixel covers one unit of node space.
    const Rect whole{Vec2{}, size};
    renderer->drawQuad(_texture.get(),
                       GlyphQuad::make(transform, whole, whole, size,
                                       Color4B(getDisplayedColor(), getDisplayedOpacity())),
                       BlendMode::Normal);
}

}  // namespace engine
