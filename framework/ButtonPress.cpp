#include "framework/ButtonPress.h"

#include <utility>

#include "data/QFGameShared.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Widget.h"

void ButtonPress::play(engine::Widget* button, std::function<void()> work, Rebound rebound) {
    if (!button) return;
    button->stopAllActions();
    button->setTouchEnabled(false);
    engine::Sequence* bounce = rebound == Rebound::Squash ? QFGameShared::createRebound2Animate()
                                                          : QFGameShared::createReboundAnimate();
    // The action runs only while the button exists, so the raw pointer holds.
    button->runAction(engine::Sequence::create({
        bounce,
        engine::CallFunc::create([button, work = std::move(work)] {
            // Touch first: the work may switch it off again or free the button
            // (and this call-back) with its screen, so it runs from a copy.
            button->setTouchEnabled(true);
            const std::function<void()> run = work;
            if (run) run();
        }),
    }));
}
