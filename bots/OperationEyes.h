#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Widget;
}

namespace bots {

// What a child sees on the operation screen, by the names of what shows: the
// pulsing tool-bar panel on offer, where its hint arrows point, a close-up
// waiting for a tap, the unlock dialog. Players of the screen (the tests'
// and the road bot) aim with it.
class OperationEyes {
public:
    // The offered panel: in the tool bar, shown, taking touches, pulsing and
    // on screen (a panel on the bar's next page waits for the bar to slide).
    static engine::Widget* offeredPanel();
    // The lock cover of the offered panel when it shows, or null.
    static engine::Widget* lockOf(engine::Widget* panel);
    // With an instrument held and the finger at `fingerNow`: where the finger
    // must go so the copy's tip lands on the target of the nearest hint
    // arrow; false when no arrow or no held copy shows.
    static bool aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger);
    // An X-ray close-up waiting for a tap on "Panel_jiegu" (the arm's one
    // tap, the foot's one per break).
    static bool closeUpWaiting();
    // The unlock dialog asks: buy or play for it.
    static bool unlockAsked();
};

}  // namespace bots
