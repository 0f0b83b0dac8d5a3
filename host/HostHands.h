#pragma once

#include "bots/BotHands.h"

class SdlEventPoster;

// A bot's hands on the running application: the finger becomes the SDL
// mouse events a window delivers (posted for the next frame), the tilt an
// accelerometer reading dispatched at once, as an input script's.
class HostHands : public bots::BotHands {
public:
    explicit HostHands(SdlEventPoster& poster) : _poster(poster) {}

    bool touchDown(const engine::Vec2& designPoint) override;
    bool touchMove(const engine::Vec2& designPoint) override;
    bool touchUp(const engine::Vec2& designPoint) override;
    bool isTouchDown() const override { return _down; }
    void tilt(double x, double y, double z) override;

private:
    SdlEventPoster& _poster;
    bool _down = false;
};
