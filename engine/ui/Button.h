#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A pushable picture: normal, pressed and disabled pictures (files or frames)
// shown by state. The pressed picture shows while a touch on it is inside;
// a missing pressed or disabled picture falls back to the normal one. Touch on
// by default; its content size follows the normal picture unless fixed.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          PictureSource source = PictureSource::Auto);

    // Each returns false (logged, old picture kept) when the name is not
    // found; an empty name clears that state's picture.
    bool loadTextureNormal(const std::string& name, PictureSource source = PictureSource::Auto);
    bool loadTexturePressed(const std::string& name, PictureSource source = PictureSource::Auto);
    bool loadTextureDisabled(const std::string& name, PictureSource source = PictureSource::Auto);
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, PictureSource source = PictureSource::Auto);

    const Picture& getNormalPicture() const { return _normal; }
    const Picture& getPressedPicture() const { return _pressed; }
    const Picture& getDisabledPicture() const { return _disabled; }
    // The picture shown in the current state; may be empty.
    const Picture& getShownPicture() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    // Queues the picture of the current state over the content rectangle.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Button() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSize();

    Picture _normal;
    Picture _pressed;
    Picture _disabled;
};

}  // namespace engine
