#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace testing_support {

class TestDriver;

// Plays the operation screen as a child would, through the test driver only:
// it looks for the pulsing tool-bar panel, presses it, reads where the hint
// arrows point, drags the instrument's working tip onto the nearest target
// and lifts; when an X-ray waits for a tap it taps the break, and when the
// unlock dialog asks it buys the instrument. It knows
// nothing of the game's code, only the node names a player sees (through
// bots/OperationEyes, which the road bot aims with too).
class OperationPlayer {
public:
    explicit OperationPlayer(TestDriver& driver) : _driver(driver) {}

    // The offered panel: in the tool bar, shown, taking touches and pulsing.
    engine::Widget* offeredPanel() const;
    // With an instrument held and the finger at `fingerNow`: where the
    // finger must go so the copy's tip lands on the target of the nearest
    // hint arrow; false when no arrow shows.
    bool aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger) const;

    // One move of play: a tap on a waiting close-up, or one instrument dragged
    // onto its target. Waits at most `waitSeconds` for something to do, and no
    // longer than `stop()` is false. False when there was nothing to do.
    bool playOnce(
        const std::function<bool()>& stop = [] { return false; }, double waitSeconds = 10.0);
    // Plays until `done()` holds; false when play got stuck or `maxSeconds`
    // of game time passed. `moves` counts the drags and taps.
    template <typename Done>
    bool playUntil(Done done, double maxSeconds, int* moves = nullptr);

private:
    TestDriver& _driver;
};

}  // namespace testing_support

#include "support/TestDriver.h"

template <typename Done>
bool testing_support::OperationPlayer::playUntil(Done done, double maxSeconds, int* moves) {
    int made = 0;
    for (double waited = 0; !done(); waited += 1.0) {
        if (waited > maxSeconds || !playOnce(done)) return done();
        if (!done() && moves) *moves = ++made;
    }
    return true;
}
