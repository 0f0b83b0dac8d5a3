#pragma once

#include <string>

#include "engine/ui/LabelWidget.h"

namespace engine {

// Text in a TrueType font (a file, or a system font name; see LabelTTF).
class Text : public LabelWidget {
public:
    static constexpr float kDefaultFontSize = 24.0f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Changing the font or size draws the text again; a font that cannot be
    // opened leaves the widget without drawing (logged).
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _font; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void rebuild();

    std::string _text;
    std::string _font;
    float _fontSize = kDefaultFontSize;
};

}  // namespace engine
