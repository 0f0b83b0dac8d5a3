/*
 * Carries one pop-up from its hole to its removal. It is created below the hole in state New;
 * popUp makes it Up and queues the rise, the stay and the sinking, while a tap cuts that short
 * with a fade. Both ways end in onFinished, which tells the delegate and removes the sprite.
 * Durations are worked out when the actions are built, so the speed has to be set before popUp.
 */
#include "minigames/miniHamsterObj.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniSound.h"

namespace {

struct Kind {
    const char* up;
    const char* hit;
};

// The index is the object kind, so the order matters. An empty hit name means there is no picture
// to change to.
const Kind kKinds[] = {
    {"mini_hm_timer_n_0.png", ""},
    {"mini_hm_bomb_n_0.png", "mini_hm_bomb_d_0.png"},
    {"mini_hm_hamster0_n_0.png", "mini_hm_hamster0_d_0.png"},
    {"mini_hm_hamster1_n_0.png", "mini_hm_hamster1_d_0.png"},
    {"mini_hm_hamster2_n_0.png", "mini_hm_hamster2_d_0.png"},
    {"mini_hm_hamster3_n_0.png", "mini_hm_hamster3_d_0.png"},
    {"mini_hm_hamster4_n_0.png", "mini_hm_hamster4_d_0.png"},
    {"mini_hm_hamster5_n_0.png", "mini_hm_hamster5_d_0.png"},
};

// Rows from the back (0) to the front (3), columns left to right.
const engine::Vec2 kHoles[4][3] = {
    {{154, 530}, {320, 530}, {498, 530}},
    {{150, 420}, {320, 420}, {502, 420}},
    {{140, 315}, {320, 315}, {510, 315}},
    {{130, 196}, {320, 196}, {518, 196}},
};

// Kinds outside the table take the nearest end: -1 reads row 0 and 9 reads row 7.
const Kind& kind(int objType) {
    return kKinds[std::clamp(objType, 0, 7)];
}

}  // namespace

const char* miniHamsterObj::upFrame(int objType) {
    return kind(objType).up;
}

const char* miniHamsterObj::hitFrame(int objType) {
    return kind(objType).hit;
}

// The arguments are column then row, but the table is indexed by row first: (2, 0) gives (498,
// 530).
engine::Vec2 miniHamsterObj::holePosition(int col, int row) {
    return kHoles[std::clamp(row, 0, 3)][std::clamp(col, 0, 2)];
}

miniHamsterObj* miniHamsterObj::create(int objType, int col, int row) {
    return engine::createWith(new miniHamsterObj(), &miniHamsterObj::initObj, objType, col, row);
}

bool miniHamsterObj::initObj(int objType, int col, int row) {
    if (!Sprite::init()) return false;
    _objType = std::clamp(objType, 0, 7);
    _holeCol = std::clamp(col, 0, 2);
    _holeRow = std::clamp(row, 0, 3);
    setName(miniFrameSprite::nodeName(upFrame(_objType)));
    miniFrameSprite::setFrame(this, upFrame(_objType));
    // Up is 70 above the hole and down 30 below it: a hole at (320, 420) gives (320, 490) and
    // (320, 390).
    _upPos = holePosition(_holeCol, _holeRow) + engine::Vec2{0.0f, 70.0f};
    _downPos = _upPos - engine::Vec2{0.0f, 100.0f};
    setPosition(_downPos);
    return true;
}

void miniHamsterObj::popUp() {
    _state = Up;
    // Speed 0 gives 0.8 s, 50 gives 0.55 s and 100 gives 0.3 s, used once for the rise and again
    // for the stay.
    const float t = slowness() * 0.5f + 0.3f;
    runAction(engine::Sequence::create({
        engine::MoveTo::create(t, _upPos),
        engine::DelayTime::create(t),
        engine::CallFunc::create([this] { disappear(); }),
    }));
    miniSound::getInstance()->playGameSound("mini_se_move");
}

void miniHamsterObj::disappear() {
    // The state remains Up while sinking, so a tap can still hit the object on its way down.
    if (_state != Up) return;
    runAction(engine::Sequence::create({
        engine::MoveTo::create(slowness() * 0.4f + 0.2f, _downPos),
        engine::CallFunc::create([this] { onFinished(); }),
    }));
}

void miniHamsterObj::onClickObj() {
    if (_state != Up) return;
    // The delegate is called while the state is still Up; Gone then makes further taps return at
    // once.
    if (_delegate) _delegate->onClickedHamsterObj(this);
    _state = Gone;
    // Cancels the queued sinking, which would otherwise reach onFinished as well.
    stopAllActions();
    if (*hitFrame(_objType)) miniFrameSprite::setFrame(this, hitFrame(_objType));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(_objType == 0 ? 0.0f : 0.1f),
        engine::FadeOut::create(slowness() * 0.2f + 0.2f),
        engine::CallFunc::create([this] { onFinished(); }),
    }));
}

void miniHamsterObj::onFinished() {
    // Removal may drop the last reference while this method is running, so a local one holds the
    // object. The delegate is told first, while the object is still in the field.
    const engine::RefPtr<miniHamsterObj> self(this);
    _state = Gone;
    if (_delegate) _delegate->onObjDisappeared(this);
    removeFromParentAndCleanup(true);
}
