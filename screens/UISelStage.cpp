/*
 * Shows the stages of the current patient and starts the one pressed. onCreate reads the progress
 * into _unlockIndex and _playIndex, and updateStageStutas turns these into pictures, badges, touch
 * and one blinking stage. onEnter may lay the patient's card on top. _touchDone is shared by the
 * touches and the back key: the first choice sets it, and later ones are ignored.
 */
#include "screens/UISelStage.h"

#include <algorithm>
#include <cstdlib>

#include "app/SceneManager.h"
#include "data/QFGameShared.h"
#include "data/QFGameUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseNode.h"
#include "framework/ButtonPress.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "screens/UIRoleNotice.h"

namespace {

constexpr int kTouchEnded = 2;
constexpr const char* kStagePrefix = "select_stage_";
// The stage badges: the one to play next, an open one, a locked one.
constexpr int kNextBadge = 1, kOpenBadge = 2, kLockedBadge = 3;

std::string stageFrame(int number, bool on) {
    return engine::formatString(on ? "select_stage_%d_on.png" : "select_stage_%d.png", number);
}

void setSpriteFrame(engine::Node* node, const std::string& frame) {
    // The cast gives null for a null node too, so callers may pass a badge or label that was not
    // found.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setSpriteFrame(frame);
}

}  // namespace

UISelStage* UISelStage::create(void* data) {
    return createLayer<UISelStage>(data);
}

engine::Node* UISelStage::find(const std::string& name) const {
    return _root ? _root->findWithByName(name.c_str()) : nullptr;
}

void UISelStage::onCreate(void*) {
    _touchDone = false;
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    readProgress();
    showBackground();
    updateStageStutas();
    QFPlatforms::getInstance()->setAdView(false, this);
}

void UISelStage::onEnter() {
    BaseLayer::onEnter();
    if (_noticeChecked) return;
    // onEnter can run again for the same layer; the flag keeps the check to the first time.
    _noticeChecked = true;
    if (QFGameShared::getInstance()->getIsShowRoleNotice()) showRoleNotice();
}

void UISelStage::showRoleNotice() {
    UIRoleNotice* notice = UIRoleNotice::create();
    if (!notice) return;
    addChild(notice, kNoticeZOrder);
    notice->showRoleNotice(QFGameShared::getInstance()->getRoleResPath(), {});
}

void UISelStage::readProgress() {
    QFGameShared* shared = QFGameShared::getInstance();
    // The resource index counts from 0 and role ids from 1, so index 0 looks up id 1.
    const int roleId = shared->getRoleResIndex() + 1;
    const QFCuravelRoleInfo* role = shared->getRoleInfoByID(roleId);
    if (!role) {
        // Shown as a new patient: stage 1 open, the rest locked.
        engine::log("UISelStage: no patient of role id %d; showing a new patient", roleId);
        _unlockIndex = -1;
        _playIndex = 0;
        return;
    }
    // A save value out of range would lock every stage or blink none.
    _unlockIndex = std::clamp(role->getunLockIndex(), -1, kStages - 1);
    _playIndex = std::clamp(role->getplayIndex(), 0, kStages - 1);
}

void UISelStage::showBackground() {
    const std::string path = QFGameShared::getInstance()->getRoleResPath();
    auto* backdrop = dynamic_cast<engine::Sprite*>(find("select_bg"));
    // With an empty path the layout's own background stays.
    if (backdrop && !path.empty())
        backdrop->setTexture("ImgRes/SelStage/select_bg_" + path + ".png");
}

void UISelStage::updateStageStutas() {
    const QFGameShared* shared = QFGameShared::getInstance();
    // _unlockIndex is the last finished stage, counted from 0, with -1 for none. Once it reaches
    // kStages - 1 no next stage is left, so every stage is open and the blink moves to _playIndex.
    const bool allDone = _unlockIndex > kStages - 2;
    for (int i = 0; i < kStages; ++i) {
        const int number = i + 1;
        auto* stage = dynamic_cast<engine::ImageView*>(find(kStagePrefix + std::to_string(number)));
        if (!stage) continue;
        engine::Node* badge = stage->getChildByName("select_level_bg");
        engine::Node* label = badge ? badge->getChildByName("select_leve") : nullptr;
        bool on = true, open = true, blink = false;
        if (allDone) {
            blink = i == _playIndex;
            on = blink;
        } else {
            setSpriteFrame(label,
                           shared->getResNameML(engine::formatString("select_leve_%d", number)));
            // The stage after the last finished one is next: with _unlockIndex 1 and stages left,
            // stages 1 to 3 are open, stage 3 blinks and the rest are locked.
            blink = i == _unlockIndex + 1;
            open = i <= _unlockIndex + 1;
            on = open;
        }
        stage->loadTexture(stageFrame(number, on), engine::PictureSource::Frame);
        // Locked stages take no touch, which is why onTouchEvent does not check the progress
        // again.
        stage->setTouchEnabled(open);
        // The blinking stage is open as well, so blink is tested first to give it the "next"
        // badge.
        setSpriteFrame(
            badge, engine::formatString("select_level_%d.png",
                                        blink ? kNextBadge : (open ? kOpenBadge : kLockedBadge)));
        if (!blink) continue;
        // A 1.3 s cycle, lit for 1 s and plain for 0.3 s. It runs on the stage picture itself,
        // whose pointer the steps use.
        stage->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::CallFunc::create([stage, number] {
                stage->loadTexture(stageFrame(number, true), engine::PictureSource::Frame);
            }),
            engine::DelayTime::create(1.0f),
            engine::CallFunc::create([stage, number] {
                stage->loadTexture(stageFrame(number, false), engine::PictureSource::Frame);
            }),
            engine::DelayTime::create(0.3f),
        })));
    }
}

void UISelStage::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != kTouchEnded || _touchDone) return;
    if (name == "btn_back") {
        QFSound::getInstance()->playGameSound("btn_click");
        widget->runAction(QFGameShared::createRebound2Animate());
        _touchDone = true;
        SceneManager::getInstance()->execute(ExecuteHall, nullptr);
    } else if (name.starts_with(kStagePrefix)) {
        QFSound::getInstance()->playGameSound("btn_click");
        // Set before the press animation, since the change of screen comes only after it; until
        // then other stages and the back key do nothing.
        _touchDone = true;
        // Reads the number behind the prefix: "select_stage_3" gives 3. Stages count from 1 here,
        // unlike _unlockIndex and _playIndex.
        const int stage = std::atoi(name.c_str() + std::char_traits<char>::length(kStagePrefix));
        ButtonPress::play(
            widget,
            [stage] {
                // Stored before the change, so the game screen finds the chosen stage when it is
                // built.
                QFGameShared::getInstance()->setCurStageIndex(stage);
                SceneManager::getInstance()->execute(ExecuteGame, nullptr);
                // Offered over the new screen; the old one is gone by now.
                if (QFGameUtils::getRandomBool(kInterstitialPercent))
                    QFPlatforms::getInstance()->showInterAD();
            },
            ButtonPress::Rebound::Squash);
    }
}

void UISelStage::backKeyPressed() {
    // A stage or the back button already decided where to go.
    if (_touchDone) return;
    _touchDone = true;
    SceneManager::getInstance()->execute(ExecuteHall, nullptr);
}

void UISelStage::onDestroy() {
    QFGameShared::removeOnePlistFile(kSheet);
}
