/*
 * Builds the air jump's floating things on the shared eatable base and passes their eaten notice
 * to the delegate.
 */
#include "minigames/miniAirJumpObj.h"

#include <string>

#include "minigames/miniGameDelegates.h"

miniAirJumpObj* miniAirJumpObj::create(int type, const engine::Vec2& position) {
    const int kind = type >= 0 && type < kTypes ? type : 0;
    // File numbers start at 1, so type 2 shows "mini_aj_elem3_n_0.png".
    const std::string stem = "mini_aj_elem" + std::to_string(kind + 1) + "_n_";
    return engine::createWith(new miniAirJumpObj(), &miniAirJumpObj::initObj, kind, position,
                              stem + "0.png", stem, 4);
}

void miniAirJumpObj::tellEaten() {
    if (_delegate) _delegate->onEatTagObj(this);
}
