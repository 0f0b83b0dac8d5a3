/*
 * Runs the title screen: onCreate loads the layout, sets the button pictures and badge from saved
 * data, and starts the animations, the music and the promotion layer. Everything after that
 * reaches its nodes by name through find, so _root has to be loaded first, and a node that is not
 * found just skips its step. The entrance is a chain: the title's sequence starts the play
 * button's once it has finished. onTouchEvent sends a tap to its handler by widget name, and
 * overlays such as the promotion list report back through callbacks that refresh this layer.
 */
#include "screens/UIHead.h"

#include <cstdio>

#include "app/SceneManager.h"
#include "data/PublicData.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFGameUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Animate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "framework/ButtonPress.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "platform/UIPromote.h"
#include "screens/UIReward.h"

namespace {

// The button shows the current state, not what a press would do: the first picture stands for
// music on.
constexpr const char* kMusicOn = "pt_btn_music_1.png";
constexpr const char* kMusicOff = "pt_btn_music_2.png";

// Each value is an absolute scale, not a factor on the one before. The run lasts kStep per entry,
// so three values take three times kStep.
engine::FiniteTimeAction* scaleSteps(std::initializer_list<float> scales) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (float scale : scales)
        steps.push_back(engine::ScaleTo::create(UIHead::kStep, scale));
    return engine::Sequence::create(steps);
}

}  // namespace

UIHead* UIHead::create() {
    return createLayer<UIHead>(nullptr);
}

// Without a layout nothing else starts, neither the music nor the promotion layer, because
// initLayer leaves _root null.
void UIHead::onCreate(void*) {
    initLayer();
    if (!_root) return;
    createRoleNormalAnimate();
    QFSound::getInstance()->playSoundBackground(0);
    QFPlatforms* platforms = QFPlatforms::getInstance();
    platforms->setAdView(false, this);
    platforms->showTriangleRecommendLayer(this, kRecommendZOrder);
}

engine::Node* UIHead::find(const char* name) const {
    return _root ? _root->findWithByName(name) : nullptr;
}

// The cast gives null both for an absent node and for one that is not a sprite, so either case
// leaves the screen as it was.
void UIHead::showFrame(const char* node, const std::string& frame) const {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(find(node))) sprite->setSpriteFrame(frame);
}

void UIHead::initLayer() {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    if (auto* music = dynamic_cast<engine::Button*>(find("Button_Music")))
        music->loadTextureNormal(QFGameDatas::getInstance()->getIsMusic() ? kMusicOn : kMusicOff);
    createTitleAnimate();
    const QFGameShared* shared = QFGameShared::getInstance();
    showFrame("mini_txt", shared->getResNameML("pt_an_mini"));
    showFrame("Sprite_Free", shared->getResNameML("pt_an_more"));
    showFrame("rate_us_txt", shared->getResNameML("pt_an_rate"));
    if (engine::Node* rate = find("Button_Rate")) rate->setVisible(true);

    // Only the middle number decides below: "1.0.5" hides Button_Free and leaves its icon still,
    // "1.2.0" shows the button and runs the two-frame icon loop.
    const PromoteVersion version =
        readPromoteVersion(QFGameDatas::getInstance()->getPromoteVersion());
    engine::log("UIHead: promote version %d.%d.%d", version.major, version.middle, version.minor);
    const bool free = version.middle != 0;
    if (engine::Node* button = find("Button_Free")) button->setVisible(free);
    if (engine::Node* icon = find("Sprite_Icon"); icon && free)
        if (engine::Animate* frames =
                QFGameShared::createAnimate("pt_an_more_%d.png", 1, 2, kFreeIconFrame))
            icon->runAction(engine::RepeatForever::create(frames));
    // The badge is right from the start, not only after the list was open.
    if (engine::Node* badge = find("ms_new_tip")) badge->setVisible(hasNewPromotion());
}

// sscanf stops at the first part that does not match, and the fields after it keep their initial
// values. "2.1" sets major to 2 and middle to 1 and leaves minor untouched.
UIHead::PromoteVersion UIHead::readPromoteVersion(const std::string& text) {
    PromoteVersion version;
    std::sscanf(text.c_str(), "%d.%d.%d", &version.major, &version.middle, &version.minor);
    return version;
}

// One listed app that UIPromote would show is enough for the badge; an empty list gives false.
bool UIHead::hasNewPromotion() {
    for (const GamePublicData& app : PublicData::getInstance()->getData())
        if (UIPromote::isRowShown(app.Name_EN)) return true;
    return false;
}

void UIHead::createTitleAnimate() {
    engine::Node* title = find("Sprite_Title");
    if (!title) return;
    showFrame("Sprite_Title", QFGameShared::getInstance()->getResNameML("pt_title"));
    // Only the height is recomputed, as a share of the visible screen, so the title keeps its
    // place on screens of different height; x stays as laid out.
    title->setPosition(title->getPosition().x,
                       engine::Director::getInstance()->getVisibleSize().height * kTitleHeight);
    // ScaleTo grows from the current scale, so starting at zero makes the title appear out of
    // nothing while it turns once.
    title->setScale(0.0f);
    title->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::ScaleTo::create(kTitleSpin, 1.0f),
            engine::RotateBy::create(kTitleSpin, 360.0f),
        }),
        QFGameShared::createReboundAnimate(),
        engine::CallFunc::create([this, title] {
            // Started from here so that the play button does not appear before the title has
            // settled.
            createPlayButtonAnimate();
            // The turns add up to zero (-5 + 10 - 5), so the title swings between -5 and +5
            // degrees in a four-second loop without drifting. Changing one step means rebalancing
            // the others.
            title->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::RotateBy::create(1.0f, -5.0f),
                engine::RotateBy::create(2.0f, 10.0f),
                engine::RotateBy::create(1.0f, -5.0f),
            })));
        }),
    }));
}

void UIHead::createPlayButtonAnimate() {
    engine::Node* play = find("Button_Play");
    if (!play) return;
    play->setScale(kPlayStartScale);
    play->setVisible(true);
    play->runAction(engine::Sequence::create({
        scaleSteps({0.85f, 1.2f, 0.925f}),
        engine::CallFunc::create([play] {
            // 720 degrees is two whole turns, so each round ends at the angle it began with.
            play->runAction(engine::RepeatForever::create(engine::Sequence::create({
                QFGameShared::createReboundAnimate(),
                engine::RotateBy::create(kPlaySpin, 720.0f),
            })));
            play->runAction(scaleSteps({1.1f, 0.975f, 1.0f}));
        }),
    }));
}

// Blinks for as long as the layer runs: open eyes with eyeballs for kEyesOpen, then shut eyes
// without them for kEyesShut. Stopping the old actions first keeps a second call from stacking
// another loop on the same face.
void UIHead::createRoleNormalAnimate() {
    engine::Node* face = find("role_face");
    if (!face) return;
    face->stopAllActions();
    face->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] {
            showFrame("role_face", "pt_eye_2.png");
            isShowEyeBall(true);
        }),
        engine::DelayTime::create(kEyesOpen),
        engine::CallFunc::create([this] {
            showFrame("role_face", "pt_eye_1.png");
            isShowEyeBall(false);
        }),
        engine::DelayTime::create(kEyesShut),
    })));
}

void UIHead::isShowEyeBall(bool show) {
    // These are layout nodes, not the frames pt_eye_1.png and pt_eye_2.png that showFrame puts on
    // role_face.
    for (const char* name : {"pt_eye_1", "pt_eye_2"})
        if (engine::Node* eye = find(name)) eye->setVisible(show);
}

// Handed to the promotion list by pressFree as its callback. The badge is worked out again because
// the rows still to be shown may have changed meanwhile.
void UIHead::updateMoreGames() {
    QFPlatforms::getInstance()->showTriangleRecommendLayer(this, kRecommendZOrder);
    if (engine::Node* badge = find("ms_new_tip")) badge->setVisible(hasNewPromotion());
    // The list is closed: the button may open it again.
    if (auto* free = dynamic_cast<engine::Widget*>(find("Button_Free")))
        free->setTouchEnabled(true);
}

// The music restarts whatever the result. A win followed by closing arrives as 1 then -1: the 1
// sets _miniWon and tracks mini_win, the -1 skips mini_failed and clears the flag for the next
// round. A lone -1 tracks mini_failed, and other values do nothing more.
void UIHead::miniGamesCallBack(int result) {
    QFSound::getInstance()->playSoundBackground(0);
    QFPlatforms* platforms = QFPlatforms::getInstance();
    if (result == -1) {
        QFSound::getInstance()->playGameSound("btn_click");
        // The list closes with -1 after a win too: that is no loss.
        if (!_miniWon) platforms->trackEvent("mini_failed");
        _miniWon = false;
        return;
    }
    if (result != 1) return;
    _miniWon = true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (UIReward* reward = UIReward::create()) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Added to the running scene rather than to this layer, so kRewardZOrder ranks it among
        // the scene's own children.
        if (scene) scene->addChild(reward, kRewardZOrder);
        // The remainder plus one gives 1, 2 or 3; a draw of 7 leaves 1 and passes 2.
        reward->createAnimate(QFGameUtils::getRandomInt(0, 10000) % 3 + 1,
                              {visible.width / 2, visible.height / 2}, false);
    }
    platforms->trackEvent("mini_win");
}

void UIHead::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    // Other event types are dropped before any sound or action, so one tap does not trigger its
    // button several times.
    if (type != 2) return;
    QFSound* sound = QFSound::getInstance();
    QFPlatforms* platforms = QFPlatforms::getInstance();
    if (name == "Button_Music") {
        sound->playGameSound("btn_click");
        pressMusic(widget);
    } else if (name == "Button_Mini") {
        sound->playGameSound("btn_click");
        pressMini(widget);
    } else if (name == "Button_Rate") {
        sound->playGameSound("btn_click");
        ButtonPress::play(
            widget, [platforms] { platforms->openRateUS(); }, ButtonPress::Rebound::Squash);
    } else if (name == "Button_Free") {
        sound->playGameSound("btn_click");
        platforms->trackEvent("click_moregame");
        pressFree(widget);
    } else if (name == "Button_Play") {
        sound->playGameSound("btn_click");
        ButtonPress::play(
            widget,
            [widget, platforms] {
                // Turned off before the change of screen, so that a second tap cannot ask for the
                // hall again.
                widget->setTouchEnabled(false);
                if (QFGameUtils::getRandomBool(kInterstitialPercent)) platforms->showInterAD();
                SceneManager::getInstance()->execute(ExecuteHall, nullptr);
            },
            ButtonPress::Rebound::Squash);
    }
}

// Flips the stored music flag and writes the result to the sound flag too, so one button governs
// both and they agree after each press. With music on, a press shows the off picture, stores false
// twice, stops the background music and then flushes the record once.
void UIHead::pressMusic(engine::Widget* button) {
    QFGameDatas* record = QFGameDatas::getInstance();
    const bool on = !record->getIsMusic();
    if (auto* music = dynamic_cast<engine::Button*>(button))
        music->loadTextureNormal(on ? kMusicOn : kMusicOff);
    record->setIsMusic(on);
    record->setIsSound(on);
    if (on)
        QFSound::getInstance()->playSoundBackground(0);
    else
        QFSound::getInstance()->stopSoundBackground();
    record->FlushGameData();
    ButtonPress::play(button, nullptr, ButtonPress::Rebound::Squash);
}

void UIHead::pressMini(engine::Widget* button) {
    // A win left over from before would otherwise swallow the next mini_failed.
    _miniWon = false;
    // The mini-game list is built by its own module; until it is part of the
    // game the button only plays its press.
    engine::log("UIHead: the mini-game list is not in this build");
    ButtonPress::play(
        button, [] { QFPlatforms::getInstance()->trackEvent("click_head_mini"); },
        ButtonPress::Rebound::Squash);
}

void UIHead::pressFree(engine::Widget* button) {
    // Off until the list closes: a second press would stack a second list.
    ButtonPress::play(
        button,
        [this, button] {
            button->setTouchEnabled(false);
            UIPromote* promote = UIPromote::create();
            if (!promote) {
                // With no list there is no callback to updateMoreGames, so touch has to be given
                // back here or the button would stay dead.
                button->setTouchEnabled(true);
                return;
            }
            addChild(promote);
            // The button's world position is passed as the starting point of the list's entrance,
            // and updateMoreGames later turns the button on again.
            promote->createInAnimate(button->getWorldPosition(), [this] { updateMoreGames(); });
        },
        ButtonPress::Rebound::Squash);
}

// Back does not leave at once: it brings up the quit layer, which is given the scene manager's
// keyboard listener.
void UIHead::backKeyPressed() {
    QFPlatforms::getInstance()->showQuitRecommendLayer(this, kRecommendZOrder,
                                                       SceneManager::getInstance()->getKeyboard());
}
