#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A label set in a TrueType font through SDL2_ttf: the font is a file when it
// exists, otherwise the name of a system font (DejaVu Sans, or WenQuanYi
// Micro Hei for text with Chinese). The text is drawn once into a texture of
// white glyphs whenever it changes and tinted by the displayed colour and
// opacity. Lines end at '\n' and, with a maximum line width, wrap at spaces;
// the lines are aligned inside the widest. Anchor (0.5, 0.5); content size =
// the drawn text (zero wide for empty text, one line high).
class LabelTTF : public Node {
public:
    // Null and a log line when no font can be opened.
    static LabelTTF* create(const std::string& text, const std::string& font, float pointSize,
                            float maxLineWidth = 0.0f,
                            TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getFontName() const { return _font; }
    float getFontSize() const { return _pointSize; }
    // The texture holding the drawn text; null for empty text.
    Texture2D* getTexture() const { return _texture.get(); }

    // Queues the text as one quad.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LabelTTF() = default;

private:
    // Draws the text into a new texture; false (logged) when no font opens.
    bool redraw();

    std::string _text;
    std::string _font;
    float _pointSize = 0.0f;
    float _maxLineWidth = 0.0f;
    TextAlignment _alignment = TextAlignment::Left;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
