/*
 * Lays out text in a bitmap font and queues a quad for each placed glyph. `create` gathers the
 * font and its page textures; the setters record a value and call `relayout`, which rebuilds the
 * layout and the content size. `draw` only reads the finished layout.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/GlyphQuad.h"
#include "engine/text/Utf8.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fontFile,
                                 float maxLineWidth, TextAlignment alignment) {
    BitmapFont* font = BitmapFont::getOrLoad(fontFile);
    if (!font) return nullptr;
    // Loaded before the label exists, so a failure leaves no label to clean up. The order follows
    // page ids, which `draw` uses as indices.
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& path : font->getPagePaths()) {
        Texture2D* page = TextureCache::getInstance().addImage(path);
        if (!page) {
            log("LabelBMFont: %s: can't load page %s", fontFile.c_str(), path.c_str());
            return nullptr;
        }
        pages.emplace_back(page);
    }
    auto* label = new LabelBMFont();
    label->init();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->_font = font;
    label->_pages = std::move(pages);
    label->_text = text;
    label->_maxLineWidth = maxLineWidth;
    label->_alignment = alignment;
    // Fields are set directly above so that layout runs once. It must run before the label is
    // handed out, since `draw` and `getLayout` dereference `_layout`.
    label->relayout();
    return autoreleased(label);
}

void LabelBMFont::setString(const std::string& text) {
    // Unchanged text skips the layout and a repeated log line about missing characters.
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelBMFont::setMaxLineWidth(float width) {
    _maxLineWidth = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    _alignment = alignment;
    relayout();
}

void LabelBMFont::setLineHeight(float height) {
    _lineHeight = height;
    relayout();
}

float LabelBMFont::getLineHeight() const {
    return _lineHeight > 0.0f ? _lineHeight : static_cast<float>(_font->getLineHeight());
}

void LabelBMFont::relayout() {
    // Replaces the old layout object, so a reference obtained from `getLayout` doesn't survive a
    // change of text, width, alignment or line height.
    _layout = std::make_unique<TextLayout>(*_font, Utf8::decode(_text), _maxLineWidth, _alignment,
                                           _lineHeight);
    if (_layout->getMissingCount() > 0)
        log("LabelBMFont: %zu character(s) of \"%s\" are not in %s", _layout->getMissingCount(),
            _text.c_str(), _font->getSourceName().c_str());
    setContentSize(_layout->getSize());
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const TextLayout::PlacedGlyph& placed : _layout->getGlyphs()) {
        // The index needs no check: `BitmapFont::parse` refuses a glyph whose page doesn't exist.
        Texture2D* page = _pages[static_cast<std::size_t>(placed.glyph->page)].get();
        const Rect local(placed.origin, placed.glyph->rect.size);
        renderer->drawQuad(
            page,
            GlyphQuad::make(transform, local, placed.glyph->rect, page->getContentSize(), color),
            BlendMode::Normal);
    }
}

}  // namespace engine
