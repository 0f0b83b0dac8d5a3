#pragma once

#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"

// The gem reward pop-up: adds the gems and saves them at once, then shows a
// gem and "+N" (plain: rising and fading where they were won; tips: a ribbon
// springing in from the left) and removes itself after 3 s. It is listed as
// a screen layer but never keeps the back key: the key goes on to the layer
// listed before it.
class UIReward : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIReward.csb";
    static constexpr const char* kTipsLayoutFile = "UIFile/UITips.csb";
    static constexpr const char* kDigitAtlas = "ImgRes/zs_num.png";
    static constexpr int kDigitWidth = 47, kDigitHeight = 61;
    static constexpr const char* kDigitStart = "/";
    static constexpr float kPlainSeconds = 3.0f;
    static constexpr float kPlainRise = 200.0f;
    static constexpr float kTipsInSeconds = 1.0f;
    static constexpr float kTipsStaySeconds = 2.0f;

    static UIReward* create();

    // Pays `amount` gems and plays the reward; `position` places the plain
    // style (in the parent's space), `tips` picks the ribbon style. A missing
    // layout still pays, and the layer goes at once.
    void createAnimate(int amount, const engine::Vec2& position, bool tips);
    // Passes the key on to the layer listed before this one.
    void backKeyPressed() override;

    // Makes this pop-up the one the platform's free-gem screens pay with.
    static void installAsGemReward();

protected:
    UIReward() = default;
    friend class BaseLayer;
};
