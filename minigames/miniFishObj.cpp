/*
 * Runs one fish from spawn to removal. Creation marks its kind as on screen and starts one action
 * sequence, a fade in place or a swim across, whose last step calls fishDisappeared. A catch stops
 * that sequence and plays a shrink that ends in the same call, so both ways out restart the kind's
 * spawn countdown and clear its on-screen flag.
 */
#include "minigames/miniFishObj.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniGameUtils.h"

miniFishObj* miniFishObj::create(miniObjFishingInfo* info, float seaWidth) {
    return engine::createWith(new miniFishObj(), &miniFishObj::initFish, info, seaWidth);
}

bool miniFishObj::initFish(miniObjFishingInfo* info, float seaWidth) {
    if (!info || !Sprite::init()) return false;
    _fishInfo = info;
    _state = Free;
    _moveSpeed = static_cast<float>(info->speed) * 0.2f;
    info->onScreen = true;
    setName(miniFrameSprite::nodeName(info->nmlImg));
    miniFrameSprite::setFrame(this, info->nmlImg);
    const float y = info->posY;
    if (info->moveType == 1) {
        _tagPos = {static_cast<float>(miniGameUtils::getRandomInt(0, 400) + 120), y};
        setPosition(_tagPos);
        setOpacity(0);
        // Stays for 1.5 to 4 seconds between the two one-second fades.
        const float stay = static_cast<float>(miniGameUtils::getRandomInt(150, 400)) / 100.0f;
        runAction(engine::Sequence::create({
            engine::FadeIn::create(1.0f),
            engine::DelayTime::create(stay),
            engine::FadeOut::create(1.0f),
            engine::CallFunc::create([this] { fishDisappeared(); }),
        }));
        return true;
    }
    const float w = getContentSize().width;
    // The extra 0 to 50 goes on the start only, so the fish comes into view after a varying delay.
    const float r = static_cast<float>(miniGameUtils::getRandomInt(0, 50));
    engine::Vec2 start;
    if (miniGameUtils::getRandomBool(50)) {
        start = {-w - r, y};
        _tagPos = {seaWidth + w, y};
        setFlippedX(true);
    } else {
        start = {seaWidth + w + r, y};
        _tagPos = {-w, y};
    }
    setPosition(start);
    // The game keeps kinds slower than 1 unit a second out of the sea.
    const float speed = static_cast<float>(info->speed) *
                        static_cast<float>(miniGameUtils::getRandomInt(80, 120)) / 100.0f;
    // Distance over speed: a sea 1000 wide, a fish 100 wide, no extra and a speed of 120 give 1200
    // / 120 = 10 seconds.
    runAction(engine::Sequence::create({
        engine::MoveTo::create(std::abs(_tagPos.x - start.x) / speed, _tagPos),
        engine::CallFunc::create([this] { fishDisappeared(); }),
    }));
    return true;
}

void miniFishObj::fishCaught() {
    if (_state != Hooked) return;
    // Without this the swim's own closing call could remove the fish while it still shrinks.
    stopAllActions();
    miniFrameSprite::setFrame(this, _fishInfo->capImg);
    runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.3f, 0.0f),
        engine::CallFunc::create([this] { fishDisappeared(); }),
    }));
    if (_delegate) _delegate->onCatchFishObj(this);
}

void miniFishObj::fishDisappeared() {
    // Keeps the fish alive to the end of the method, as the delegate or the removal may drop the
    // last other reference.
    const engine::RefPtr<miniFishObj> self(this);
    const float every = _fishInfo->addIntval;
    // Adds 0 to 20 percent: an addIntval of 10 gives 10 to 12.
    _fishInfo->spawnInterval =
        every + every * static_cast<float>(miniGameUtils::getRandomInt(0, 20)) / 100.0f;
    _fishInfo->spawnCountdown = _fishInfo->spawnInterval;
    _fishInfo->onScreen = false;
    _state = Gone;
    if (_delegate) _delegate->onObjDisappeared(this);
    removeFromParentAndCleanup(true);
}
