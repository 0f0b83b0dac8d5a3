/*
 * Opens in two steps: onCreate() loads the layout with the frame shrunk to nothing, and
 * createInAnimate() supplies the lock cover and the call-back and starts the growth. From there
 * buy() unlocks for gems, while playForIt() opens the slot machine and waits for
 * miniGamesCallBack(). Both report through the same call-back, but a purchase closes with the
 * animation and a win only hides the dialog until the games close. The flags _closing, _bought and
 * _won keep these paths from running into each other.
 */
#include "screens/UIXunWen.h"

#include "app/SceneManager.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "framework/ButtonPress.h"
#include "minigames/miniGameShared.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"

namespace {

constexpr int kTouchEnded = 2;
// Endings of the sheet names under "MiniGames/mini" that miniGamesCallBack() drops.
constexpr const char* kMiniGameSheets[] = {"AirJump", "Dart",    "FindDiff", "Fishing",
                                           "FlyBird", "Hamster", "Jewels",   "Krakout"};

void click() {
    QFSound::getInstance()->playGameSound("btn_click");
}

void track(const char* event) {
    QFPlatforms::getInstance()->trackEvent(event);
}

}  // namespace

UIXunWen* UIXunWen::create() {
    return createLayer<UIXunWen>(nullptr);
}

engine::Node* UIXunWen::find(const char* name) const {
    return _root ? _root->findWithByName(name) : nullptr;
}

void UIXunWen::onCreate(void*) {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    if (engine::Node* backdrop = find("Panel_Parent")) {
        // Keeps the backdrop's opacity to itself; otherwise its children would be faded along with
        // it.
        backdrop->setCascadeOpacityEnabled(false);
        backdrop->setOpacity(0);
    }
    if (engine::Node* frame = find("Sprite_Kuang")) frame->setScale(0.0f);
    const QFGameShared* shared = QFGameShared::getInstance();
    if (auto* buy = dynamic_cast<engine::Sprite*>(find("Font_word_Buy")))
        buy->setSpriteFrame(shared->getResNameML("xw_txt_buy"));
    if (auto* win = dynamic_cast<engine::Sprite*>(find("Font_Word_Win")))
        win->setSpriteFrame(shared->getResNameML("xw_txt_win"));
}

void UIXunWen::createInAnimate(engine::Widget* source, Callback callback) {
    _callback = std::move(callback);
    _source = source;
    // Kept as a world position, so the way back still has its target if the cover has moved or
    // gone by the time the dialog closes.
    _sourceWorld = source ? source->getWorldPosition() : engine::Vec2();
    if (engine::Node* frame = find("Sprite_Kuang"); frame && frame->getParent()) {
        // The layout's place has to be read before the frame is moved onto the cover, since MoveTo
        // brings it back there.
        const engine::Vec2 home = frame->getPosition();
        frame->setPosition(frame->getParent()->convertToNodeSpace(_sourceWorld));
        frame->runAction(engine::Sequence::create({
            engine::EaseExponentialIn::create(engine::Spawn::create({
                engine::ScaleTo::create(kOpenSeconds, 1.0f),
                engine::MoveTo::create(kOpenSeconds, home),
            })),
            QFGameShared::createReboundAnimate(),
        }));
    }
    // Same duration and easing as the frame's growth, so both finish together, before the rebound.
    if (engine::Node* backdrop = find("Panel_Parent"))
        backdrop->runAction(engine::EaseExponentialIn::create(
            engine::FadeTo::create(kOpenSeconds, kBackdropOpacity)));
}

void UIXunWen::createOutAnimate() {
    if (_closing) return;
    // Set before the animation starts: touches, buy() and playForIt() test it and do nothing while
    // the dialog shrinks.
    _closing = true;
    engine::Node* frame = find("Sprite_Kuang");
    if (!frame || !frame->getParent()) {
        removeFromParentAndCleanup(true);
        return;
    }
    // Stops an opening that is still under way, whose move and scale would work against the
    // closing ones.
    frame->stopAllActions();
    frame->runAction(engine::Sequence::create({
        engine::EaseExponentialIn::create(engine::Spawn::create({
            engine::ScaleTo::create(kOpenSeconds, 0.0f),
            engine::MoveTo::create(kOpenSeconds,
                                   frame->getParent()->convertToNodeSpace(_sourceWorld)),
        })),
        engine::CallFunc::create([this] { removeFromParentAndCleanup(true); }),
    }));
    if (engine::Node* backdrop = find("Panel_Parent")) {
        backdrop->stopAllActions();
        backdrop->runAction(
            engine::EaseExponentialIn::create(engine::FadeTo::create(kOpenSeconds, 0)));
    }
}

// Both "dj_saw" and "saw" give "hl_saw.png".
std::string UIXunWen::unlockIconFrame(const std::string& panel) {
    const std::string prefix = kPanelPrefix;
    const bool named = panel.starts_with(prefix);
    return "hl_" + (named ? panel.substr(prefix.size()) : panel) + ".png";
}

// The instrument is known only by the name of the cover's parent; without a cover or a parent the
// name is empty.
std::string UIXunWen::panelName() const {
    return _source && _source->getParent() ? _source->getParent()->getName() : std::string();
}

void UIXunWen::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != kTouchEnded || _closing || _bought) return;
    if (name == "Button_Close") {
        click();
        ButtonPress::play(
            widget, [this] { createOutAnimate(); }, ButtonPress::Rebound::Squash);
    } else if (name == "Button_Buy") {
        click();
        track("click_buyProp");
        ButtonPress::play(
            widget, [this] { buy(); }, ButtonPress::Rebound::Squash);
    } else if (name == "Button_Win") {
        track("click_winProp");
        ButtonPress::play(
            widget, [this] { playForIt(); }, ButtonPress::Rebound::Squash);
    }
}

// Tests the flags again, because two touches can both pass onTouchEvent() before the first press
// gets here.
void UIXunWen::buy() {
    if (_closing || _bought) return;
    QFGameDatas* datas = QFGameDatas::getInstance();
    // The panel's name goes in whole, prefix included: "dj_saw" gives "Panel_Lock_dj_saw", unlike
    // the icon's name.
    const std::string key = kLockKeyPrefix + panelName();
    // Too few gems (checked first: the balance stops at 0) or already owned:
    // nothing is taken and the dialog stays.
    if (datas->getGems().getNum() < kPrice || datas->getPropLockStutas(key)) return;
    _bought = true;
    datas->addGems(-kPrice);
    datas->setPropLockStutas(key, true);
    // Saves after both the payment and the ownership are set, so neither is stored without the
    // other.
    datas->FlushGameData();
    if (_callback) _callback(_source.get(), true);
    track("unlock_prop");
    createOutAnimate();
}

void UIXunWen::playForIt() {
    if (_closing || _bought) return;
    click();
    QFGameDatas* datas = QFGameDatas::getInstance();
    miniGameShared* games = miniGameShared::getInstance();
    games->setIsSound(true);
    games->setCurLanguage(datas->getCurLanguage());
    games->setUnlockIcon(engine::Sprite::createWithSpriteFrameName(unlockIconFrame(panelName())));
    games->setCurGameScale(1.0f);
    games->setIsSound(datas->getIsSound());
    // Cleared for every new round, so that a close without a win counts as a loss.
    _won = false;
    // The call-back holds a bare this, so the dialog must stay alive until the games have closed.
    games->openMiniGameSelSlot([this](int result) { miniGamesCallBack(result); },
                               SceneManager::getInstance()->getKeyboard());
}

// Runs for every report from the games: the clean-up and the background sound come first, whatever
// the result. A won round reports twice, 1 for the win and then -1 for the close, and _won tells
// that close from a loss.
void UIXunWen::miniGamesCallBack(int result) {
    for (const char* game : kMiniGameSheets)
        QFGameShared::removeOnePlistFile(std::string("MiniGames/mini") + game);
    // Has to follow the removal of the sheets, which would otherwise still hold their textures.
    engine::TextureCache::getInstance().removeUnusedTextures();
    QFSound::getInstance()->playSoundBackground(0);
    if (result == 1) {
        // For this treatment only: nothing is saved.
        _won = true;
        if (_callback) _callback(_source.get(), true);
        // Only hidden, because the -1 that follows still calls into this object.
        setVisible(false);
        track("win_prop");
    } else if (result == -1) {
        if (_won) {
            // The games closed after the win: the hidden dialog is done.
            _closing = true;
            // No closing animation, as the dialog is already invisible.
            removeFromParentAndCleanup(true);
            return;
        }
        click();
        _backKey = false;  // the key that closed the game is not for us
        track("failed_prop");
    }
}

void UIXunWen::backKeyPressed() {
    if (!_backKey) {
        _backKey = true;
        return;
    }
    createOutAnimate();
}

void UIXunWen::onDestroy() {
    QFGameShared::removeOnePlistFile("UIXunWen");
    QFGameShared::removeOnePlistFile("UIDialog");
}
