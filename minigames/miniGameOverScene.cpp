/*
 * Builds and runs the result panel that ends a mini-game. Creation makes a hidden box over a
 * dimmed view; showing a result fills that box with the rows, reward, OK button and title, then
 * splits in two. A failure can be confirmed at once, while a success first runs a timed unlock
 * that reports to miniGameShared. _okEnabled is the gate both paths share: the button and the back
 * key go through the same callback, which ignores them until it is set.
 */
#include "minigames/miniGameOverScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/LabelAtlas.h"
#include "minigames/miniDigitFont.h"
#include "minigames/miniGameSelection.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniSound.h"
#include "platform/QFPlatforms.h"

namespace {

miniGameShared* shared() {
    return miniGameShared::getInstance();
}

void play(const char* name) {
    miniSound::getInstance()->playGameSound(name);
}

}  // namespace

miniGameOverScene* miniGameOverScene::create() {
    return engine::createWith(new miniGameOverScene(), &miniGameOverScene::init);
}

bool miniGameOverScene::init() {
    if (!Layer::init()) return false;
    setName("miniGameOverScene");
    const engine::Size view = miniGameSelection::viewSize();
    addChild(engine::LayerColor::create({0, 0, 0, kDimOpacity}, view.width, view.height), 0);
    _box = engine::Sprite::create("MiniGames/mini_go_bgbox01.png");
    if (!_box) return false;
    _box->setName("mini_go_bgbox01");
    _box->setPosition(view.width * 0.5f, view.height * 0.5f);
    addChild(_box, 1);
    setSwallowsTouches(false);
    setTouchEnabled(false);
    // The back key is listened for from creation, while the panel is still hidden. It has no
    // effect then because _okEnabled is still false.
    miniGameSelection::listenForBack(this, [this] { backKeyPressed(); });
    setVisible(false);
    QFPlatforms::getInstance()->showInterAD();
    return true;
}

engine::LabelAtlas* miniGameOverScene::addRow(const char* caption, const std::string& text,
                                              float y) {
    engine::Sprite* title = engine::Sprite::create(shared()->getResNameML(caption));
    engine::LabelAtlas* label = miniDigitFont::create(miniDigitFont::Kind::Small, text);
    if (!title || !label) return nullptr;
    const engine::Size box = _box->getContentSize();
    const engine::Size size = title->getContentSize();
    const float labelWidth = label->getContentSize().width;
    title->setAnchorPoint({0.0f, 0.5f});
    // Caption, a gap of 10 and the number are centred as one strip. With a box 600 wide, a caption
    // of 150 and a number of 90, the caption starts at (600 - 250) / 2 = 175.
    title->setPosition((box.width - (size.width + labelWidth + 10.0f)) * 0.5f, y);
    _box->addChild(title);
    // The number is a child of the caption, so this is in the caption's own space: in the same
    // example its centre is at 150 + 45 + 10 = 205, which is 380 in the box.
    label->setPosition(size.width + labelWidth * 0.5f + 10.0f, size.height * 0.5f);
    title->addChild(label);
    return label;
}

void miniGameOverScene::showGameOverScene(int result, int score, int target) {
    // The box is emptied first, so that showing a result again does not stack a second set of rows
    // and buttons on the first.
    _box->removeAllChildrenWithCleanup(true);
    setVisible(true);
    const engine::Size box = _box->getContentSize();
    _targetLabel = addRow("MiniGames/mini_txt_target", std::to_string(target), box.height - 130.0f);
    if (_targetLabel) _targetLabel->setName("mini_go_target_label");
    // A score of -1 is drawn as the single character ';' instead of as a number.
    _scoreLabel = addRow("MiniGames/mini_txt_yours", score == -1 ? ";" : std::to_string(score),
                         box.height - 180.0f);
    if (_scoreLabel) _scoreLabel->setName("mini_go_score_label");

    if (engine::Sprite* iconBox = engine::Sprite::create("MiniGames/mini_go_iconbox.png")) {
        iconBox->setName("mini_go_iconbox");
        iconBox->setPosition(box.width * 0.5f, 270.0f);
        _box->addChild(iconBox);
        const engine::Size ib = iconBox->getContentSize();
        _unlockPic = engine::Sprite::create("MiniGames/mini_go_unlock_1.png");
        if (_unlockPic) {
            _unlockPic->setName("mini_go_unlock_1");
            _unlockPic->setPosition(ib.width * 0.5f, ib.height * 0.5f);
            // Stays hidden until startUnlock. The layers in the icon box are this picture at 1,
            // the reward at 5 and the padlock at 9, so it turns behind the reward.
            _unlockPic->setVisible(false);
            iconBox->addChild(_unlockPic, 1);
        }
        // Stays 0 by 0 when there is no reward picture; the padlock is then placed from the centre
        // of the icon box.
        engine::Size reward;
        if (engine::Sprite* icon = shared()->getUnlockIcon(); icon && icon->getSpriteFrame()) {
            // A new sprite is made from the same frame, so the shared icon itself is not moved
            // into this panel.
            engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
            copy->setName("mini_go_reward");
            copy->setPosition(ib.width * 0.5f, ib.height * 0.5f);
            iconBox->addChild(copy, 5);
            reward = copy->getContentSize();
        }
        _lockPic = engine::Sprite::create("MiniGames/mini_go_unlock_0.png");
        if (_lockPic) {
            _lockPic->setName("mini_go_unlock_0");
            // 28 left of and 38 above the reward's lower right corner. With an icon box of 200 by
            // 200 and a reward of 100 by 100, that corner is (150, 50) and the padlock goes to
            // (122, 88).
            _lockPic->setPosition((ib.width + reward.width) * 0.5f - 28.0f,
                                  (ib.height - reward.height) * 0.5f + 38.0f);
            iconBox->addChild(_lockPic, 9);
        }
    }

    const bool chinese = shared()->getCurLanguage() != 0;
    _okItem = engine::MenuItemImage::create(
        chinese ? "MiniGames/mini_btn_ok_cn.png" : "MiniGames/mini_btn_ok.png",
        chinese ? "MiniGames/mini_btn_ok_on_cn.png" : "MiniGames/mini_btn_ok_on.png",
        [this](engine::MenuItemImage* sender) { menuOkCallback(sender); });
    if (_okItem) {
        _okItem->setName("mini_btn_ok");
        _okItem->setPosition(box.width * 0.5f, 100.0f);
        engine::Menu* menu = engine::Menu::create();
        menu->setName("mini_go_menu");
        menu->setPosition(0.0f, 0.0f);
        menu->addChild(_okItem);
        _box->addChild(menu);
    }

    // Any result other than 1 takes the failure path.
    const bool success = result == 1;
    _resultTitle = engine::Sprite::create(shared()->getResNameML(
        success ? "MiniGames/mini_txt_success" : "MiniGames/mini_txt_failed"));
    if (_resultTitle) {
        _resultTitle->setName(success ? "mini_txt_success" : "mini_txt_failed");
        _resultTitle->setPosition(box.width * 0.5f, box.height - 60.0f);
        _box->addChild(_resultTitle);
    }
    if (success) {
        if (_okItem) _okItem->setVisible(false);
        // _okEnabled is left false here, so neither the button nor the back key can close the
        // panel before onUnlockDone has run.
        scheduleOnce([this](float) { startUnlock(); }, kUnlockDelay, "mini_go_unlock");
        if (_targetLabel)
            shared()->playJumpOutAction(_targetLabel, _targetLabel->getPosition(), 1.5f);
        if (_scoreLabel) shared()->playJumpOutAction(_scoreLabel, _scoreLabel->getPosition(), 2.5f);
        play("mini_se_victory");
    } else {
        _okEnabled = true;
        if (_okItem) _okItem->setVisible(true);
        play("mini_se_failed");
    }
    setTouchEnabled(true);
    setSwallowsTouches(true);
    // The box pops in from nothing, overshooting to 1.1 before it settles at full size.
    _box->setScale(0.0f);
    _box->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.25f, 1.1f),
        engine::ScaleTo::create(0.05f, 1.0f),
    }));
}

void miniGameOverScene::startUnlock() {
    play("mini_se_unlock");
    if (_unlockPic) {
        _unlockPic->setVisible(true);
        // The growth takes 0.3 + 0.1 = 0.4 s and its last step enables the confirmation.
        _unlockPic->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.3f, 1.2f),
            engine::ScaleTo::create(0.1f, 1.0f),
            engine::CallFunc::create([this] { onUnlockDone(); }),
        }));
        // A separate action, since a repeat without end inside the sequence would keep
        // onUnlockDone from being reached. It turns a quarter every 0.8 s.
        _unlockPic->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.8f, 90.0f)));
    } else {
        // The same moment without the picture.
        runAction(engine::Sequence::create({
            engine::DelayTime::create(0.4f),
            engine::CallFunc::create([this] { onUnlockDone(); }),
        }));
    }
    if (_lockPic)
        _lockPic->runAction(engine::Spawn::create({
            // Fading and growing run together; the fade ends 0.1 s after onUnlockDone.
            engine::FadeOut::create(0.5f),
            engine::ScaleTo::create(0.3f, 1.3f),
        }));
}

void miniGameOverScene::onUnlockDone() {
    shared()->sendMiniGamesCall();
    // Set even when the button is missing, so the back key can still close the panel. It also
    // works while the button is still growing.
    _okEnabled = true;
    if (!_okItem) return;
    _okItem->setVisible(true);
    _okItem->setScale(0.0f);
    _okItem->runAction(engine::ScaleTo::create(0.4f, 1.0f));
}

void miniGameOverScene::menuOkCallback(engine::Ref*) {
    if (!_okEnabled) return;
    play("mini_se_click");
    closeGameOverScene();
}

void miniGameOverScene::backKeyPressed() {
    menuOkCallback(nullptr);
}

void miniGameOverScene::closeGameOverScene() {
    // Removal may drop the last reference to the panel, so this one keeps it alive until the
    // method returns.
    engine::RefPtr<miniGameOverScene> self(this);
    setSwallowsTouches(false);
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
    shared()->closeMiniGames();
}

bool miniGameOverScene::onTouchBegan(engine::Touch*) {
    return true;
}

void miniGameOverScene::cleanup() {
    shared()->setUnlockIcon(nullptr);
    Layer::cleanup();
}
