#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class LabelAtlas;
class ProgressTimer;
}  // namespace engine

// The countdown bar: a bar that empties to the left with the seconds left
// written on it. Added and removed time float over it as "<3" and ";3".
class miniTimerBar : public engine::Sprite {
public:
    // Null (logged) when the bar's pictures are missing.
    static miniTimerBar* create();

    void setMaxTime(float seconds);
    void setCurTime(float seconds);
    float getCurTime() const { return _curTime; }
    float getMaxTime() const { return _maxTime; }
    // One frame: the time runs down to 0.
    void onUpdate(float dt);
    // More time, never past the maximum.
    void addTime(float seconds);
    // Less time, never below 0 (the game then ends on its next frame).
    void reduceTime(float seconds);
    // Clamps the time, writes it rounded (0.6 shows 1) and fills the bar.
    void updateTimerBar();

    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    engine::LabelAtlas* getTimeLabel() const { return _timeLabel; }

protected:
    miniTimerBar() = default;
    bool init() override;

private:
    void floatLabel(const std::string& text, const engine::Vec2& from, const engine::Vec2& to);

    float _maxTime = 0.0f;
    float _curTime = 0.0f;
    engine::ProgressTimer* _progressBar = nullptr;  // children
    engine::LabelAtlas* _timeLabel = nullptr;
};
