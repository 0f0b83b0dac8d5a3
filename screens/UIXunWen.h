#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class Node;
class Widget;
}  // namespace engine

// Asks how to get a locked instrument of a close-up's tool bar: buy it for
// good for 400 gems, or win it for this treatment with a mini-game from the
// slot machine. It grows out of the instrument's lock cover and shrinks back
// into it. The owner's call-back hears (lock cover, true) when the
// instrument is unlocked.
class UIXunWen : public BaseLayer {
public:
    using Callback = std::function<void(engine::Widget* source, bool unlocked)>;

    static constexpr const char* kLayoutFile = "UIFile/UIXunWen.csb";
    static constexpr int kPrice = 400;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr std::uint8_t kBackdropOpacity = 180;
    static constexpr const char* kLockKeyPrefix = "Panel_Lock_";
    static constexpr const char* kPanelPrefix = "dj_";

    // Null when the layout is missing.
    static UIXunWen* create();

    void onCreate(void* data) override;
    // Opens from the lock cover `source` (whose parent is the instrument's
    // panel, "dj_<instrument>"); the caller then adds the dialog.
    void createInAnimate(engine::Widget* source, Callback callback);
    // Closes into the lock cover and removes the dialog; once.
    void createOutAnimate();
    // Touch ended on Close, Buy or Win.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // The end of the slot machine's game: 1 won, -1 closed.
    void miniGamesCallBack(int result);
    // Closes, unless the last game's close just took the key (then it only
    // re-arms).
    void backKeyPressed() override;
    void onDestroy() override;

    // The unlock icon's frame for an instrument panel: "hl_" + the name
    // without its "dj_" (a name without it is taken whole).
    static std::string unlockIconFrame(const std::string& panelName);

protected:
    UIXunWen() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const char* name) const;
    std::string panelName() const;
    void buy();
    void playForIt();

    BaseNode* _root = nullptr;
    Callback _callback;
    engine::RefPtr<engine::Widget> _source;
    engine::Vec2 _sourceWorld;
    bool _backKey = true;
    // Once bought or closing, the buttons are done: a second Buy during the
    // close-out would charge again for an instrument already owned.
    bool _closing = false;
    bool _bought = false;
    // A win since the slot machine opened; the close that follows is no loss.
    bool _won = false;
};
