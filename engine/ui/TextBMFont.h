#pragma once

#include <string>

#include "engine/ui/LabelWidget.h"

namespace engine {

class LabelBMFont;

// Text in a bitmap font (.fnt), UTF-8 with Chinese; the text can change at any
// time. Without a font it shows nothing.
class TextBMFont : public LabelWidget {
public:
    static TextBMFont* create();
    // Null when the font cannot be loaded (logged).
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    // False (logged, old font kept) when the font cannot be loaded.
    bool setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return _fontFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    LabelBMFont* font() const;

    std::string _fontFile;
    std::string _text;
};

}  // namespace engine
