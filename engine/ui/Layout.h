#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// The panel widget: a sized container that may draw a solid background
// colour (with its own opacity) and a background picture under its children,
// and may cut its children to its rectangle. Anchor (0, 0); touch off by
// default, and when switched on it blocks touches to what lies behind it.
class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    // Setting a colour also turns the solid background on.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backgroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }

    // A picture stretched over the panel; on failure the old one stays and a
    // line is logged (false). An empty name removes it.
    bool setBackGroundImage(const std::string& name, PictureSource source = PictureSource::File);
    void removeBackGroundImage();
    const Picture& getBackGroundImage() const { return _backgroundImage; }

    // Children (and anything they draw) are cut to the panel's rectangle, and
    // touches outside it do not reach them.
    virtual void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    // The clip in world space: the axis-aligned box of the panel's rectangle.
    Rect getClippingRect() const;

    // Draws the background, then the children inside the clip when on.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    // Queues the background colour and picture.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Layout() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    BackGroundColorType _colorType = BackGroundColorType::None;
    Color3B _backgroundColor;
    std::uint8_t _backgroundOpacity = 255;
    Picture _backgroundImage;
    bool _clipping = false;
};

}  // namespace engine
