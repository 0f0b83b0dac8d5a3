#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"
#include "platform/RewardVideoBase.h"

class BaseNode;

// The floating video button: hidden until a video is ready (asked every
// second), then a press shows one, and a watched video pays 5 gems with the
// reward pop-up two seconds later. The owner (hall, operation screen) puts
// the button where it wants it and floats it.
class UIVideo : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIVideo.csb";
    static constexpr int kRewardGems = 5;
    static constexpr float kRewardDelay = 2.0f;
    static constexpr float kPollSeconds = 1.0f;
    // The reward pop-up's place in the running scene.
    static constexpr int kRewardZOrder = 10000;

    // The layout's root (and so the button) at `position`; null when the
    // layout is missing.
    static UIVideo* create(const engine::Vec2& position);

    void onCreate(void* data) override;
    // "Button_Video" (ended): click, tracking event, show a video.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;

    // The video's events. Holds nothing of the button: the screen may be
    // gone when the reward comes, and the reward is paid anyway (the wait
    // runs on the running scene).
    static void callBackPlayVideo(AdVideoStatus status, std::intptr_t data);

protected:
    UIVideo() = default;
    friend class BaseLayer;

private:
    void updateButton();

    BaseNode* _root = nullptr;
};
