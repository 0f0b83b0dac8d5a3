/*
 * Plays the end of a treatment and, in kind 2, lets the player decorate and photograph it. After
 * create() the owner calls initLayer, which loads the layout that find() searches; animations and
 * touches then work on its nodes by name. The picker sets _signIndex, a touch on the drawing panel
 * turns it into a sticker, and _signs keeps the stickers in the order placed, for Redo. A photo
 * runs as a chain: the bar and Redo slide out, takePhoto, afterCapture, the shutter, then both
 * slide back, which clears _photoRunning.
 */
#include "screens/UIResult.h"

#include "app/SceneManager.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFGameUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "platform/UIRateUs.h"
#include "screens/UISign.h"

namespace {

constexpr int kTouchEnded = 2;
// One duration per balloon, read as kBalloonSeconds[i - 1] for node qiqiu_i: over the same rise,
// balloons 2 and 4 take 4.5 s and trail the others.
constexpr float kBalloonSeconds[UIResult::kBalloons] = {2.5f, 4.5f, 2.5f, 4.5f, 2.5f};

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playClick() {
    QFSound::getInstance()->playGameSound("btn_click");
}

// The pressed-button look: stop, touch off, the squash; then `after` (if
// any) and touch on again unless `after` said otherwise.
void pressButton(engine::Widget* button, std::function<void()> after = {}, bool touchAgain = true) {
    // Stopping an earlier squash also drops the call at its end, so `after` runs once, for the
    // latest press.
    button->stopAllActions();
    button->setTouchEnabled(false);
    button->runAction(engine::Sequence::create({
        QFGameShared::createRebound2Animate(),
        engine::CallFunc::create([button, after = std::move(after), touchAgain] {
            // Touch comes back before `after` runs, because `after` may take away the screen that
            // owns the button.
            if (touchAgain) button->setTouchEnabled(true);
            if (after) after();
        }),
    }));
}

}  // namespace

UIResult* UIResult::create() {
    return createLayer<UIResult>(nullptr);
}

void UIResult::onCreate(void*) {
    // Both call-backs are cleared here, so an owner has to add them after this has run.
    _photoCallback = nullptr;
    _qiqiuCallback = nullptr;
    _signIndex = 0;
    _kind = 0;
    QFPlatforms::getInstance()->setAdView(false, this);
}

void UIResult::addCallBackFuncToPhoto(std::function<void(bool)> callback) {
    _photoCallback = std::move(callback);
}

void UIResult::addCallBackFuncToQiQiu(std::function<void()> callback) {
    _qiqiuCallback = std::move(callback);
}

engine::Node* UIResult::find(const char* name) const {
    // Null for a missing layout as well as for a missing node; callers test it and skip that
    // piece.
    return _root ? _root->findWithByName(name) : nullptr;
}

void UIResult::initLayer(int kind) {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    initBlackLayer();
    _kind = kind;
    createQiQiuAnimate(kind);
    createWordAnimate(kind);
    if (engine::Node* bar = find("Sprite_Tab")) {
        bar->setLocalZOrder(kBarZOrder);
        bar->setVisible(kind != 1);
    }
    if (engine::Node* redo = find("Button_Redo")) {
        redo->setLocalZOrder(kBarZOrder);
        // Hidden until placeSticker adds the first sticker; there is nothing to take off before
        // that.
        redo->setVisible(false);
    }
}

void UIResult::initBlackLayer() {
    // These positions become the shutter's resting places: createCaptureAnimate reads them as home
    // and brings the panels back there.
    if (engine::Node* lower = find("Panel_Black_1")) lower->setPosition(0.0f, 0.0f);
    if (engine::Node* upper = find("Panel_Black_2")) upper->setPosition(0.0f, visibleSize().height);
}

void UIResult::createQiQiuAnimate(int kind) {
    for (int i = 1; i <= kBalloons; ++i) {
        engine::Node* balloon = find(engine::formatString("qiqiu_%d", i).c_str());
        if (!balloon) continue;
        balloon->setCascadeColorEnabled(false);
        balloon->runAction(engine::EaseSineInOut::create(
            engine::MoveBy::create(kBalloonSeconds[i - 1], {0.0f, kBalloonRise})));
    }
    // Only kind 1 reports back. At 3 s balloons 1, 3 and 5 (2.5 s) have finished, while 2 and 4
    // (4.5 s) are still rising.
    if (kind != 1) return;
    // The call-back is read when the wait ends, so one given after this call
    // counts too.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kBalloonCallbackDelay),
        engine::CallFunc::create([this] {
            if (_qiqiuCallback) _qiqiuCallback();
        }),
    }));
}

void UIResult::createWordAnimate(int kind) {
    const QFGameShared* shared = QFGameShared::getInstance();
    for (int i = 1; i <= 2; ++i) {
        auto* word =
            dynamic_cast<engine::Sprite*>(find(engine::formatString("word_%d", i).c_str()));
        if (!word) continue;
        // The words are pictures in the player's language.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                    shared->getResNameML(engine::formatString("result_word_%d", i))))
            word->setSpriteFrame(frame);
        // The words move in opposite directions: word_1 goes +320 and back by -320, word_2 the
        // reverse, so each ends where it started before it is removed.
        const float shift = i == 1 ? kWordShift : -kWordShift;
        word->runAction(engine::Sequence::create({
            engine::EaseBackOut::create(engine::MoveBy::create(kWordSlide, {shift, 0.0f})),
            QFGameShared::createReboundAnimate(),
            engine::DelayTime::create(kWordStay),
            engine::EaseBackOut::create(engine::MoveBy::create(kWordSlide, {-shift, 0.0f})),
            engine::RemoveSelf::create(),
        }));
    }
    if (engine::ParticleSystem* sparks = engine::ParticleSystem::create("Particle/Start.plist")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        sparks->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(sparks);
    }
    // The draw is made for either kind, but the offer also needs kind 2 and the saved rate-us flag
    // unset. A draw of 49 passes, 50 does not.
    const int draw = QFGameUtils::getRandomInt(0, 100);
    if (draw <= kRateUsDrawMax && !QFGameDatas::getInstance()->getIsRateUs() && kind == 2)
        runAction(engine::Sequence::create({
            engine::DelayTime::create(kRateUsDelay),
            engine::CallFunc::create([this] { openRateUs(); }),
        }));
}

void UIResult::openRateUs() {
    // The dialog becomes a sibling of this layer, not a child, so without a parent none is
    // created.
    engine::Node* parent = getParent();
    UIRateUs* dialog = parent ? UIRateUs::create() : nullptr;
    if (!dialog) return;
    const engine::Size visible = visibleSize();
    dialog->createInAnimate({visible.width * 0.5f, visible.height * 0.5f});
    parent->addChild(dialog, kDialogZOrder);
}

void UIResult::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != kTouchEnded || !widget) return;
    if (name == "Button_Sign") {
        playClick();
        pressButton(widget, [this] { openSignPicker(); });
    } else if (name == "Panel_Draw") {
        // Index 0 means nothing is picked yet. The index is kept after placing, so one pick can be
        // stamped many times.
        if (_signIndex > 0) placeSticker(widget);
    } else if (name == "Button_Redo") {
        playClick();
        // Unlike pressButton, this leaves touch on, so quick presses can take off several stickers
        // in a row.
        widget->stopAllActions();
        widget->runAction(QFGameShared::createRebound2Animate());
        removeNewestSticker();
    } else if (name == "Button_Photo") {
        if (_photoRunning) return;
        // Set before the slide starts, so another press during the delay returns above. The
        // capture begins 0.41 s into the 0.5 s slide, when the sine ease-out has carried the bar
        // about 96% of its way.
        _photoRunning = true;
        createToolsBarAnimate(false);
        createRedoAnimate(false);
        runAction(engine::Sequence::create({
            engine::DelayTime::create(kPhotoDelay),
            engine::CallFunc::create([this] { takePhoto(); }),
        }));
        pressButton(widget);
    } else if (name == "Button_Next") {
        // The `false` below leaves touch off after the squash, so a second press can't start the
        // change to the hall again.
        playClick();
        // Nothing of this screen is touched after the change: it is gone.
        pressButton(
            widget,
            [] {
                SceneManager::getInstance()->execute(ExecuteHall, nullptr);
                QFPlatforms::getInstance()->showInterAD();
            },
            false);
    }
}

void UIResult::openSignPicker() {
    engine::Node* parent = getParent();
    UISign* picker = parent ? UISign::create() : nullptr;
    if (!picker) return;
    picker->addCallBackFunc([this](int number) { setSignIndex(number); });
    parent->addChild(picker, kDialogZOrder);
}

void UIResult::placeSticker(engine::Widget* panel) {
    playClick();
    engine::ImageView* sticker = engine::ImageView::create(
        engine::formatString("tietu_%d.png", _signIndex), engine::PictureSource::Frame);
    sticker->setName("Result_Sign");
    // The finger is in world space; the sticker lives in the panel's.
    sticker->setPosition(panel->convertToNodeSpace(panel->getTouchEndPosition()));
    panel->addChild(sticker);
    sticker->runAction(QFGameShared::createRebound2Animate());
    // Appending keeps the newest sticker at the back, where removeNewestSticker takes it.
    _signs.pushBack(sticker);
    if (engine::Node* redo = find("Button_Redo")) redo->setVisible(true);
}

void UIResult::removeNewestSticker() {
    // back() and size() - 1 below need at least one entry.
    if (_signs.empty()) return;
    _signs.back()->removeFromParent();
    _signs.erase(_signs.size() - 1);
    if (_signs.empty())
        if (engine::Node* redo = find("Button_Redo")) redo->setVisible(false);
}

void UIResult::createToolsBarAnimate(bool in) {
    engine::Node* bar = find("Sprite_Tab");
    if (!bar) return;
    // Two bar heights, up for in and down for out: a bar 120 high moves by -240, then by +240. The
    // moves are relative, so each slide out needs one slide in to restore the place.
    const float rise = 2.0f * bar->getContentSize().height * (in ? 1.0f : -1.0f);
    bar->runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::MoveBy::create(kSlideSeconds, {0.0f, rise})),
        engine::CallFunc::create([this, in] {
            // Cleared before the owner is told, so the call-back already finds the screen ready
            // for another photo.
            if (in) _photoRunning = false;
            if (_photoCallback) _photoCallback(in);
        }),
    }));
}

void UIResult::createRedoAnimate(bool in) {
    engine::Node* redo = find("Button_Redo");
    if (!redo) return;
    // Out is to the left by the button's width plus the gap: a width of 100 gives -130, and +130
    // on the way back.
    const float shift = (redo->getContentSize().width + kRedoGap) * (in ? 1.0f : -1.0f);
    redo->runAction(
        engine::EaseSineOut::create(engine::MoveBy::create(kSlideSeconds, {shift, 0.0f})));
}

void UIResult::takePhoto() {
    // The name has one-second resolution. The shutter (1 s) and the bar's return (0.5 s) lie
    // between two captures, which keeps their names apart while the clock runs normally.
    const std::string name =
        engine::formatString("GamePic_%d.jpg", static_cast<int>(engine::Clock::nowSeconds()));
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    // Kept alive until the capture answers, even if the screen goes meanwhile.
    engine::RefPtr<UIResult> self(this);
    engine::captureScreen(
        [self](bool ok, const std::string& written) { self->afterCapture(ok, written); }, path);
}

void UIResult::afterCapture(bool ok, const std::string& path) {
    // Runs on failure too, because the end of the shutter is what brings the tools back and allows
    // the next photo. Starting it after the capture keeps the black panels out of the picture.
    createCaptureAnimate();
    if (!ok) return;
    QFSound::getInstance()->playGameSound("sound_photo");
    engine::log("UIResult: photo saved to %s", path.c_str());
    QFPlatforms::getInstance()->saveImageToPhotos(path);
}

void UIResult::createCaptureAnimate() {
    const float middle = visibleSize().height * 0.5f;
    for (int i = 1; i <= 2; ++i) {
        engine::Node* panel = find(engine::formatString("Panel_Black_%d", i).c_str());
        if (!panel) continue;
        panel->setLocalZOrder(kBarZOrder);
        // Read before the move, since the last step needs the place the panel started from.
        const engine::Vec2 home = panel->getPosition();
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::MoveTo::create(kShutterMove, {0.0f, middle}),
            engine::DelayTime::create(kShutterHold),
            engine::MoveTo::create(kShutterMove, home),
        };
        // Both panels take the same 1 s, so just the first one carries the call; on both, the bar
        // and Redo would slide in twice.
        if (i == 1)
            steps.push_back(engine::CallFunc::create([this] {
                createToolsBarAnimate(true);
                createRedoAnimate(true);
            }));
        panel->runAction(engine::Sequence::create(steps));
    }
}

void UIResult::backKeyPressed() {
    SceneManager::getInstance()->execute(ExecuteSelStage, nullptr);
}

void UIResult::onDestroy() {
    QFGameShared::removeOnePlistFile("Result");
}
