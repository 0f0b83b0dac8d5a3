#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// A frame animation: an ordered list of frames shown `delayPerUnit` seconds
// each, played once by an Animate action. Kept and reused to make new
// Animate actions.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    // Appends the whole image of `filename` as a frame; false (logged) when
    // it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& filename);

    const RefVector<SpriteFrame>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    // Frames × delay.
    float getDuration() const { return static_cast<float>(_frames.size()) * _delayPerUnit; }

private:
    Animation() = default;

    RefVector<SpriteFrame> _frames;
    float _delayPerUnit = 0.0f;
};

}  // namespace engine
