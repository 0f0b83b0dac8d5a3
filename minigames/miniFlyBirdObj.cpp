/*
 * Supplies what differs from the base miniEatableObj: the pictures given to initObj, the delegate
 * told when the piece is eaten, and a bomb's own effect. Coins keep the base effect.
 */
#include "minigames/miniFlyBirdObj.h"

#include "engine/actions/Actions.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniSound.h"

miniFlyBirdObj* miniFlyBirdObj::create(int type, const engine::Vec2& position) {
    if (type == Bomb)
        return engine::createWith(new miniFlyBirdObj(), &miniFlyBirdObj::initObj, Bomb, position,
                                  std::string("mini_fb_elm_bomb_0.png"), std::string(), 1);
    return engine::createWith(new miniFlyBirdObj(), &miniFlyBirdObj::initObj, Coin, position,
                              std::string("mini_fb_elm_coin_0.png"),
                              std::string("mini_fb_elm_coin_"), 4);
}

void miniFlyBirdObj::tellEaten() {
    if (_delegate) _delegate->onEatTagObj(this);
}

engine::FiniteTimeAction* miniFlyBirdObj::eatenEffect() {
    if (getObjType() != Bomb) return miniEatableObj::eatenEffect();
    miniSound::getInstance()->playGameSound("mini_se_explode");
    miniFrameSprite::setFrame(this, "mini_fb_elm_bombexp_0.png");
    // The blast starts small and unseen because the sequence grows it from 0.3 to 2.0 while fading
    // in, then reverses both, 0.4 seconds in all.
    setScale(0.3f);
    setOpacity(0);
    return engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.0f), engine::FadeIn::create(0.2f)}),
        engine::Spawn::create({engine::ScaleTo::create(0.2f, 0.3f), engine::FadeOut::create(0.2f)}),
    });
}
