#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A label in a bitmap font (.fnt + PNG pages): UTF-8 text, Chinese included,
// with an optional maximum line width (wrapping as TextLayout does), left,
// centre or right alignment and an optional line height. Characters the font
// lacks are skipped (one log line per text). Anchor (0.5, 0.5); the content
// size is the laid-out text box.
class LabelBMFont : public Node {
public:
    // Null and a log line when the font or one of its pages cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fontFile,
                               float maxLineWidth = 0.0f,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // <= 0: no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }
    // Distance between baselines of consecutive lines; <= 0 goes back to the
    // font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    BitmapFont* getFont() const { return _font.get(); }
    const TextLayout& getLayout() const { return *_layout; }

    // Queues one quad per visible glyph.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LabelBMFont() = default;

private:
    void relayout();

    RefPtr<BitmapFont> _font;
    std::vector<RefPtr<Texture2D>> _pages;
    std::string _text;
    float _maxLineWidth = 0.0f;
    TextAlignment _alignment = TextAlignment::Left;
    float _lineHeight = 0.0f;
    std::unique_ptr<TextLayout> _layout;
};

}  // namespace engine
