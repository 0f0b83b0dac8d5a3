/*
 * Shows a button while a reward video is available and pays gems after one was watched. A
 * one-second timer sets the button's visibility, and a press hands a static function to the video
 * service. The payment therefore does not depend on this layer still existing: it waits on the
 * running scene, or happens at once when there is none.
 */
#include "platform/UIVideo.h"

#include "data/QFGameShared.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseNode.h"
#include "platform/GemReward.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"

UIVideo* UIVideo::create(const engine::Vec2& position) {
    // The creation data is passed as a non-const pointer, so the position is copied. The copy
    // lives only until this function returns, so onCreate must use the value at once and not keep
    // the pointer.
    engine::Vec2 at = position;
    return createLayer<UIVideo>(&at);
}

void UIVideo::onCreate(void* data) {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    _root->getRootNode()->setPosition(*static_cast<engine::Vec2*>(data));
    if (auto* word = dynamic_cast<engine::ImageView*>(_root->findWithByName("Img_Word")))
        word->loadTexture(QFGameShared::getInstance()->getResNameML("video_btn_txt"));
    // The button stays hidden until the first timer call, one second later at the earliest, even
    // if a video is ready now.
    if (engine::Node* button = _root->findWithByName("Button_Video")) button->setVisible(false);
    schedule([this](float) { updateButton(); }, kPollSeconds, "videoReady");
}

// Works in both directions: the button also disappears again when no video is ready any more.
void UIVideo::updateButton() {
    if (engine::Node* button = _root->findWithByName("Button_Video"))
        button->setVisible(RewardVideoBase::getInstance()->isReady(AdVideoAny));
}

void UIVideo::onTouchEvent(engine::Widget*, const std::string& name, int type) {
    if (type != 2 || name != "Button_Video") return;
    QFSound::getInstance()->playGameSound("btn_click");
    QFPlatforms::getInstance()->trackEvent("click_vedio");
    RewardVideoBase::getInstance()->show(&UIVideo::callBackPlayVideo);
}

void UIVideo::callBackPlayVideo(AdVideoStatus status, std::intptr_t) {
    // The reward status alone pays; every other status the service reports is ignored.
    if (status != AdVideoReward) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        GemReward::present(kRewardGems, {}, false, nullptr, 0);  // paid without the pop-up
        return;
    }
    scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kRewardDelay),
        engine::CallFunc::create([] {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // The reward appears in the middle of the visible area: 960 by 640 gives the point
            // (480, 320). The running scene is asked for again here, since two seconds have
            // passed.
            GemReward::present(kRewardGems, {visible.width * 0.5f, visible.height * 0.5f}, false,
                               engine::Director::getInstance()->getRunningScene(), kRewardZOrder);
        }),
    }));
}
