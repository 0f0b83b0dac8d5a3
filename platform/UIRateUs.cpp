/*
 * Runs a dialog that asks for a rating and pays gems when the player agrees. The card grows from a
 * given point to its layout place and later shrinks back to it. Two flags order the end: _answered
 * is set by the first accepted press and blocks further input while the button's animation plays,
 * and _closing is set when the way out begins, so that it runs once. The reward is given between
 * the two, when the button's animation has finished.
 */
#include "platform/UIRateUs.h"

#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"

UIRateUs* UIRateUs::create() {
    return createLayer<UIRateUs>(nullptr);
}

void UIRateUs::onCreate(void*) {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    _backdrop = _root->findWithByName("Panel_Parent");
    _card = _root->findWithByName("Sprite_Kuang");
    // Nothing is visible after creation: createInAnimate has to be called to fade the backdrop in
    // and grow the card from scale zero.
    if (_backdrop) _backdrop->setOpacity(0);
    if (_card) _card->setScale(0.0f);
    const QFGameShared* shared = QFGameShared::getInstance();
    for (const auto& [node, picture] : {std::pair{"Rate_Notice", "rate"}, {"Rate_word", "rate_an"}})
        if (auto* sprite = dynamic_cast<engine::Sprite*>(_root->findWithByName(node)))
            if (engine::SpriteFrame* frame =
                    engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                        shared->getResNameML(picture)))
                sprite->setSpriteFrame(frame);
}

void UIRateUs::createInAnimate(const engine::Vec2& from) {
    _from = from;
    if (_card) {
        // The layout position is read before the card is moved, because it is the target of the
        // animation.
        const engine::Vec2 home = _card->getPosition();
        _card->setPosition(from);
        _card->runAction(engine::Sequence::create({
            engine::EaseExponentialIn::create(engine::Spawn::create({
                engine::MoveTo::create(kMoveSeconds, home),
                engine::ScaleTo::create(kMoveSeconds, 1.0f),
            })),
            QFGameShared::createReboundAnimate(),
        }));
    }
    if (_backdrop)
        _backdrop->runAction(
            engine::EaseSineIn::create(engine::FadeTo::create(kMoveSeconds, kBackdropOpacity)));
}

// Reached from the back key or from the end of a button's animation. The first call sets _closing,
// and later ones return at once.
void UIRateUs::createOutAnimate() {
    if (_closing) return;
    _closing = true;
    if (_backdrop) {
        _backdrop->stopAllActions();
        _backdrop->runAction(engine::FadeTo::create(kMoveSeconds, 0));
    }
    engine::FiniteTimeAction* out = engine::EaseSineIn::create(engine::Spawn::create({
        engine::ScaleTo::create(kMoveSeconds, 0.0f),
        engine::MoveTo::create(kMoveSeconds, _from),
    }));
    // If the layout has no card, the dialog itself is animated, so the removal at the end of the
    // sequence still happens.
    engine::Node* mover = _card ? _card : static_cast<engine::Node*>(this);
    // An entrance still running would pull the card toward its place and full size while this one
    // shrinks it.
    mover->stopAllActions();
    mover->runAction(engine::Sequence::create({
        out,
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
}

void UIRateUs::backKeyPressed() {
    // A pressed button closes the dialog itself once its animation is over.
    if (!_answered) createOutAnimate();
}

void UIRateUs::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != 2 || _closing || _answered) return;
    const bool rate = name == "Button_Rate";
    // Other names are turned away before _answered is set, so a touch on some other widget does
    // not lock the dialog.
    if (!rate && name != "Button_Close") return;
    _answered = true;
    QFSound::getInstance()->playGameSound("btn_click");
    widget->stopAllActions();
    widget->setTouchEnabled(false);
    widget->runAction(engine::Sequence::create({
        QFGameShared::createRebound2Animate(),
        engine::CallFunc::create([this, rate] {
            if (rate) {
                QFGameDatas* record = QFGameDatas::getInstance();
                // The flag and the 100 gems are entered together and flushed once, before the
                // store page opens, so the record is already written out if the player does not
                // come back to the game.
                record->setIsRateUs(true);
                record->addGems(kRateGems);
                record->FlushGameData();
                QFPlatforms::getInstance()->openRateUS();
            }
            // Both buttons end here. The back key is ignored from the press on, so this call is
            // what closes the dialog after an answer.
            createOutAnimate();
        }),
    }));
}

void UIRateUs::onDestroy() {
    QFGameShared::removeOnePlistFile("RetaUs");
    QFGameShared::removeOnePlistFile("UIDialog");
}
