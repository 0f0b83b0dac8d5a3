#pragma once

#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"

class BaseNode;

// The rate-us dialog: the card pops out of `from`, "Button_Rate" pays 100
// gems once, remembers that the player rated and opens the game's store
// page; "Button_Close" and the back key close it without paying. It closes
// once: after the first press or back key, the others are ignored.
class UIRateUs : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIRateUs.csb";
    static constexpr int kRateGems = 100;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr std::uint8_t kBackdropOpacity = 180;

    // Null when the layout is missing.
    static UIRateUs* create();

    void onCreate(void* data) override;
    // The card jumps to `from` (its parent's space), then comes back to its
    // place growing to full size, with a rebound; the backdrop dims.
    void createInAnimate(const engine::Vec2& from);
    // The card shrinks back into `from` and the dialog removes itself.
    void createOutAnimate();
    void backKeyPressed() override;
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Releases the dialog's sheets.
    void onDestroy() override;

protected:
    UIRateUs() = default;
    friend class BaseLayer;

private:
    BaseNode* _root = nullptr;
    engine::Node* _card = nullptr;
    engine::Node* _backdrop = nullptr;
    engine::Vec2 _from;
    bool _answered = false;  // a button was pressed
    bool _closing = false;
};
