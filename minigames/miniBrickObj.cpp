/*
 * Shows one brick and takes it from standing to gone. A ball hit goes through onBallHitted to
 * brickBreak, which tells the delegate at once; when the 0.3 s animation ends, brickDestoryed
 * tells it again and leaves the tree.
 */
#include "minigames/miniBrickObj.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniSound.h"

miniBrickObj* miniBrickObj::create(int type, const engine::Vec2& position) {
    return engine::createWith(new miniBrickObj(), &miniBrickObj::initBrick, type, position);
}

bool miniBrickObj::initBrick(int type, const engine::Vec2& position) {
    if (!Sprite::init()) return false;
    setName("mini_kk_brick");
    setBrickType(type);
    setPosition(position);
    return true;
}

void miniBrickObj::setBrickType(int type) {
    _brickType = type;
    // The type goes into the frame name unchecked: 3 shows "mini_kk_brick03_0.png".
    miniFrameSprite::setFrame(this, engine::formatString("mini_kk_brick0%d_0.png", type));
}

void miniBrickObj::setRewardItem(int kind) {
    _rewardItem = kind;
    // One picture serves for each gift, so a marked brick keeps its mark and only the stored kind
    // changes.
    if (kind == 0 || getChildByName("mini_kk_gifticon_0")) return;
    if (engine::Sprite* mark = miniFrameSprite::create("mini_kk_gifticon_0.png")) {
        mark->setPosition(40.0f, 10.0f);
        addChild(mark, 9);
    }
}

void miniBrickObj::onBallHitted() {
    if (_brickType == kIron) {
        miniSound::getInstance()->playGameSound("mini_se_iron");
        setBrickType(6);
        return;
    }
    brickBreak();
}

void miniBrickObj::brickBreak() {
    if (_state != Standing) return;
    // Set before the delegate is told: if its answer is a blast that reaches this brick again, the
    // check above turns it away.
    _state = Breaking;
    runAction(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.0f), engine::FadeOut::create(0.3f)}),
        engine::CallFunc::create([this] { brickDestoryed(); }),
    }));
    if (_delegate) _delegate->onBreakTagBrick(this);
}

void miniBrickObj::brickDestoryed() {
    // Held while the game lets go of it.
    engine::RefPtr<miniBrickObj> self(this);
    if (_delegate) _delegate->onBrickDestoryed(this);
    removeFromParentAndCleanup(true);
}
