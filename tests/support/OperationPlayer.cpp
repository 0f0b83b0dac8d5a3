/*
 * Turns what OperationEyes sees on the screen into touches sent through the test driver. Each
 * playOnce call waits for something to do and then makes one move: a tap, a purchase or a drag.
 * Callers repeat it to play on.
 */
#include "support/OperationPlayer.h"

#include "bots/OperationEyes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "support/TestDriver.h"

namespace testing_support {

using bots::OperationEyes;

engine::Widget* OperationPlayer::offeredPanel() const {
    return OperationEyes::offeredPanel();
}

bool OperationPlayer::aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger) const {
    return OperationEyes::aimPoint(fingerNow, finger);
}

bool OperationPlayer::playOnce(const std::function<bool()>& stop, double waitSeconds) {
    engine::Widget* panel = nullptr;
    const bool ready = _driver.stepUntil(
        [&] {
            // The panel is looked up last, so it is set once nothing else claims the move; the
            // branches below test in the same order.
            return stop() || OperationEyes::closeUpWaiting() || OperationEyes::unlockAsked() ||
                   (panel = offeredPanel()) != nullptr;
        },
        waitSeconds);
    if (!ready) return false;
    if (stop()) return true;
    if (OperationEyes::closeUpWaiting()) return _driver.tap("Panel_jiegu");
    if (OperationEyes::unlockAsked()) {
        _driver.stepSeconds(1.0);  // the dialog grows out of the cover first
        if (!_driver.tap("Button_Buy")) return false;
        // Waits for the dialog to go, so that the next move does not meet it again.
        return _driver.stepUntil([&] { return !OperationEyes::unlockAsked(); }, 5.0);
    }
    // A locked instrument asks to be unlocked first.
    if (engine::Widget* lock = OperationEyes::lockOf(panel))
        return _driver.tap(TestDriver::worldCentre(lock));
    const engine::Vec2 start = TestDriver::worldCentre(panel);
    if (!_driver.touchDown(start)) return false;
    _driver.stepFrames(1);
    // A fallback 300 units above the panel, set before aimPoint may replace it.
    engine::Vec2 finger = start + engine::Vec2{0.0f, 300.0f};
    aimPoint(start, &finger);
    constexpr int kMoves = 12;
    // Twelve equal steps, one frame each: a 300-unit drag moves 25 units per frame, and the last
    // step lands on the target.
    for (int i = 1; i <= kMoves; ++i) {
        _driver.touchMove(start + (finger - start) * (static_cast<float>(i) / kMoves));
        _driver.stepFrames(1);
    }
    _driver.touchUp(finger);
    _driver.stepFrames(1);
    return true;
}

}  // namespace testing_support
