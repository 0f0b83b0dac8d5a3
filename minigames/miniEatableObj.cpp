/*
 * Takes an eatable object from active through eaten to finished. onEatObj tells the game through
 * tellEaten, then plays eatenEffect and ends in onFinished, which only sets the state; the removal
 * is left to the game.
 */
#include "minigames/miniEatableObj.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Animate.h"
#include "minigames/miniFrameAnimation.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniSound.h"

bool miniEatableObj::initObj(int type, const engine::Vec2& position, const std::string& frame,
                             const std::string& loopStem, int loopFrames) {
    if (!Sprite::init()) return false;
    _objType = type;
    setName(miniFrameSprite::nodeName(frame));
    miniFrameSprite::setFrame(this, frame);
    setPosition(position);
    // Four frames make a 0.6 s round; a single frame stays still.
    if (loopFrames > 1)
        if (engine::Animation* loop = miniFrameAnimation::create(loopStem, loopFrames, 0.15f))
            runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
    return true;
}

void miniEatableObj::onEatObj() {
    if (_state != Active) return;
    // Keeps the object alive if the game drops its last reference inside tellEaten.
    const engine::RefPtr<miniEatableObj> self(this);
    tellEaten();
    _state = Eaten;
    // Has to come before runAction, or it would also stop the eaten sequence and onFinished would
    // never be called.
    stopAllActions();
    runAction(engine::Sequence::create({
        eatenEffect(),
        engine::CallFunc::create([this] { onFinished(); }),
    }));
}

void miniEatableObj::onFinished() {
    _state = Finished;
}

engine::FiniteTimeAction* miniEatableObj::eatenEffect() {
    miniSound::getInstance()->playGameSound("mini_se_bingo");
    return engine::Spawn::create(
        {engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.1f)});
}
