/*
 * Runs the frame each mini-game plays inside: it builds the display, counts down, starts play and
 * ends it. initGameScene creates the widgets that setTimeLimit, arrangeHud and countDown work on,
 * so those do nothing useful before it. finishCreation then leads through startCount and onCountGo
 * to gameStart. _gameState decides whether the close button and the back key act, and each ending
 * hands over to miniGameShared, with the score or with -1. A widget whose creation failed stays
 * null, which is why its uses here are checked.
 */
#include "minigames/miniBaseGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/files/UserSettings.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelAtlas.h"
#include "minigames/miniDigitFont.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

namespace {

miniSound* sound() {
    return miniSound::getInstance();
}

}  // namespace

std::string miniBaseGame::bestScoreKey(int index) {
    // Game 3 is stored under "mgame_high_score_3"; a changed format would leave the bests already
    // saved on devices unread.
    return engine::formatString(kBestScoreKey, index);
}

int miniBaseGame::readBestScore(int index) {
    // The digit atlases have no minus sign: a stored negative best reads as 0.
    return std::max(0,
                    engine::UserSettings::getInstance().getIntegerForKey(bestScoreKey(index), 0));
}

void miniBaseGame::setScore(int score) {
    _score = score;
    updateScoreInfo();
}

void miniBaseGame::setTargetScore(int target) {
    _targetScore = target;
    updateScoreInfo();
}

void miniBaseGame::gameStart() {
    _gameState = MINI_GAME_PLAYING;
    sound()->playSoundBackground(0);
}

bool miniBaseGame::onTouchBegan(engine::Touch*) {
    return false;
}

void miniBaseGame::onTouchMoved(engine::Touch*) {}

void miniBaseGame::onTouchEnded(engine::Touch*) {}

// The number is a child of the caption, so arrangeHud moves both by moving the caption. When the
// caption picture is missing, *label is not written, so the caller's pointer has to be null
// beforehand.
engine::Sprite* miniBaseGame::addTitle(const std::string& base, const engine::Vec2& position,
                                       const std::string& value, engine::LabelAtlas** label) {
    engine::Sprite* title =
        engine::Sprite::create(miniGameShared::getInstance()->getResNameML(base));
    if (!title) return nullptr;
    title->setAnchorPoint({0.0f, 0.5f});
    title->setPosition(position);
    addChild(title, kHudZOrder);
    *label = miniDigitFont::create(miniDigitFont::Kind::Small, value);
    if (*label) {
        const engine::Size size = title->getContentSize();
        (*label)->setAnchorPoint({0.0f, 0.5f});
        (*label)->setPosition(size.width + 5.0f, size.height * 0.5f);
        title->addChild(*label);
    }
    return title;
}

bool miniBaseGame::initGameScene(bool) {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float scale = miniGameShared::getInstance()->getCurGameScale();
    // Layout units, not window units: a 960-wide window at scale 1.5 gives a view 640 wide.
    _viewSize = {win.width / scale, win.height / scale};
    const float w = _viewSize.width, h = _viewSize.height;

    _closeItem = engine::MenuItemImage::create(
        "MiniGames/mini_btn_close.png", "MiniGames/mini_btn_close_on.png",
        [this](engine::MenuItemImage* sender) { menuBackCallback(sender); });
    if (_closeItem) {
        _closeItem->setName("mini_btn_close");
        _closeItem->setPosition(w - 60.0f, h - 60.0f);
        engine::Menu* menu = engine::Menu::create();
        menu->setName("mini_hud_menu");
        // With the menu at the origin, the button's position can be given directly in the layer's
        // coordinates.
        menu->setPosition(0.0f, 0.0f);
        menu->addChild(_closeItem);
        addChild(menu, kHudZOrder);
    }

    // Read once, before play; showGameOver compares with this value and not with the stored one.
    // The game index has to be settled by now, since the same index names the key written at the
    // end.
    _highScore = readBestScore(_gameIndex);
    _targetTitle = addTitle("MiniGames/mini_txt_target", {20.0f, h - 40.0f}, "0", &_targetLabel);
    if (_targetTitle) _targetTitle->setName("mini_txt_target");
    if (_targetLabel) _targetLabel->setName("mini_target_label");
    _highestTitle = addTitle("MiniGames/mini_txt_highest", {20.0f, h - 80.0f},
                             std::to_string(_highScore), &_highestLabel);
    if (_highestTitle) _highestTitle->setName("mini_txt_highest");
    if (_highestLabel) _highestLabel->setName("mini_highest_label");

    _scoreLabel = miniDigitFont::create(miniDigitFont::Kind::Large, "0");
    if (_scoreLabel) {
        _scoreLabel->setName("mini_score_label");
        _scoreLabel->setPosition(w * 0.5f, h - 125.0f);
        addChild(_scoreLabel, kHudZOrder);
    }

    _timerBar = miniTimerBar::create();
    if (_timerBar) {
        _timerBar->setAnchorPoint({0.0f, 0.5f});
        _timerBar->setPosition(55.0f, 140.0f);
        addChild(_timerBar, kHudZOrder);
        if (engine::Sprite* clock = engine::Sprite::create("MiniGames/mini_icon_timer.png")) {
            clock->setName("mini_icon_timer");
            // The clock belongs to the bar and moves with it: its right edge lies 30 from the
            // bar's left edge, at x 85 while the bar stands at 55.
            clock->setAnchorPoint({1.0f, 0.5f});
            clock->setPosition(30.0f, _timerBar->getContentSize().height * 0.5f);
            _timerBar->addChild(clock, 1);
        }
    }
    updateScoreInfo();

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::kKeyBack) backKeyPressed();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Also refills the bar, so a call during play restarts the time from the full limit.
void miniBaseGame::setTimeLimit(float seconds) {
    if (!_timerBar) return;
    _timerBar->setMaxTime(seconds);
    _timerBar->setCurTime(seconds);
}

void miniBaseGame::arrangeHud(HudArrangement arrangement) {
    const float w = _viewSize.width, h = _viewSize.height;
    struct Place {
        engine::Vec2 bar, target, best, score, scoreAnchor, close;
    };
    // The rows stand in the order of HudArrangement, whose value is the index, so a new
    // arrangement needs its row at the same place. In a 640 × 960 view the first row puts the bar
    // at (55, 930), the best score at x 305 and the score's top left corner at (20, 840).
    const Place places[] = {
        {{55, h - 30},
         {20, h - 80},
         {(w - 30) / 2, h - 80},
         {20, h - 120},
         {0, 1},
         {w - 60, h - 120}},
        {{55, h - 30},
         {20, h - 80},
         {(w - 30) / 2, h - 80},
         {w / 2, h - 120},
         {0.5f, 1},
         {w - 60, h - 120}},
        {{55, 140}, {20, h - 30}, {20, h - 80}, {w / 2, h - 120}, {0.5f, 0.5f}, {w - 60, h - 60}},
    };
    const Place& place = places[static_cast<int>(arrangement)];
    if (_timerBar) _timerBar->setPosition(place.bar);
    if (_targetTitle) _targetTitle->setPosition(place.target);
    if (_highestTitle) _highestTitle->setPosition(place.best);
    if (_scoreLabel) {
        _scoreLabel->setAnchorPoint(place.scoreAnchor);
        _scoreLabel->setPosition(place.score);
    }
    if (_closeItem) _closeItem->setPosition(place.close);
}

// Copies the stored numbers to whichever labels exist. A score or target set before the labels
// were built is therefore not lost; the call in finishCreation shows it.
void miniBaseGame::updateScoreInfo() {
    if (_scoreLabel) _scoreLabel->setString(std::to_string(_score));
    if (_targetLabel) _targetLabel->setString(std::to_string(_targetScore));
}

void miniBaseGame::loadGameSheet() {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        miniGameTable::get(_gameIndex).sheet);
}

// Updates are switched on before the countdown starts, so a game's own update can run while the
// state is still MINI_GAME_WAITING and has to check for MINI_GAME_PLAYING before it moves anything
// or counts time.
void miniBaseGame::finishCreation() {
    scheduleUpdate();
    updateScoreInfo();
    showGameGuid();
}

void miniBaseGame::showGameGuid() {
    startCount();
}

void miniBaseGame::startCount() {
    sound()->playGameSound("mini_se_ready");
    engine::Sprite* ready = engine::Sprite::create("MiniGames/mini_txt_ready.png");
    // Without the picture the first stage is skipped, not the game: play then begins after 1.5 s
    // instead of 2.8 s.
    if (!ready) {
        onCountGo();
        return;
    }
    ready->setName("mini_txt_ready");
    ready->setPosition(_viewSize.width * 0.5f, _viewSize.height * 0.5f);
    ready->setOpacity(0);
    ready->setScaleX(0.1f);
    ready->setScaleY(0.8f);
    addChild(ready, kCountdownZOrder);
    // The fade-in runs beside the sequence, which takes 0.7 + 0.3 + 0.3 = 1.3 s before it calls
    // onCountGo; the 1.5 s wait there makes up the 2.8 s. The call comes before RemoveSelf, while
    // the sprite running the sequence is still in the tree.
    ready->runAction(engine::Spawn::create({
        engine::FadeIn::create(0.5f),
        engine::Sequence::create({
            engine::ScaleTo::create(0.7f, 1.2f, 1.0f),
            engine::ScaleTo::create(0.3f, 1.0f),
            engine::FadeOut::create(0.3f),
            engine::CallFunc::create([this] { onCountGo(); }),
            engine::RemoveSelf::create(),
        }),
    }));
}

void miniBaseGame::onCountGo() {
    sound()->playGameSound("mini_se_go");
    if (engine::Sprite* go = engine::Sprite::create("MiniGames/mini_txt_go.png")) {
        go->setName("mini_txt_go");
        go->setPosition(_viewSize.width * 0.5f, _viewSize.height * 0.5f);
        go->setOpacity(0);
        go->setScaleX(3.0f);
        go->setScaleY(2.5f);
        addChild(go, kCountdownZOrder);
        go->runAction(engine::Spawn::create({
            engine::FadeIn::create(0.5f),
            engine::Sequence::create({
                engine::ScaleTo::create(0.5f, 1.2f),
                engine::ScaleTo::create(0.1f, 1.0f),
                engine::FadeOut::create(0.3f),
                engine::RemoveSelf::create(),
            }),
        }));
    }
    // This wait runs on the layer and not on the sprite, so play begins even when the "go" picture
    // is missing. The sprite is gone after 0.9 s, 0.6 s before play.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([this] { gameStart(); }),
    }));
}

// Without a bar the time never runs out. On true the caller should leave the playing state, as
// showGameOver does, or its next update may report the end again.
bool miniBaseGame::countDown(float dt) {
    if (!_timerBar) return false;
    _timerBar->onUpdate(dt);
    return _timerBar->getCurTime() <= 0.0f;
}

void miniBaseGame::showGameOver() {
    _gameState = MINI_GAME_OVER;
    sound()->stopSoundBackground();
    // Compares with the best read at creation: with a best of 120, a score of 120 writes nothing
    // and 121 is saved. _highScore and its label keep the old value.
    if (_score > _highScore) {
        engine::UserSettings& settings = engine::UserSettings::getInstance();
        settings.setIntegerForKey(bestScoreKey(_gameIndex), _score);
        settings.flush();
    }
    miniGameShared::getInstance()->showMiniGameOver(_score);
}

// Only opens the screen; unlike showGameOver it leaves the state, the tune and the stored best
// alone. The score comes from the virtual getScore, so a game's override counts here.
void miniBaseGame::gameOver(float) {
    miniGameShared::getInstance()->showMiniGameOver(getScore());
}

void miniBaseGame::menuBackCallback(engine::Ref*) {
    // Presses during the countdown are ignored, and so is a second press, because the state
    // changes to MINI_GAME_OVER before the screen opens.
    if (_gameState != MINI_GAME_PLAYING) return;
    sound()->playGameSound("mini_se_click");
    _gameState = MINI_GAME_OVER;
    stopAllActions();
    pause();
    miniGameShared::getInstance()->showMiniGameOver(-1);
}

void miniBaseGame::backKeyPressed() {
    // The callback doesn't use its sender, so null will do.
    if (_gameState == MINI_GAME_PLAYING) menuBackCallback(nullptr);
}

void miniBaseGame::playGameNumEff(engine::Node* parent, int z, const engine::Vec2& position,
                                  int value, int withSuffix) {
    if (!parent) return;
    // A value of 25 with the suffix gives ":25<", -7 gives ";7" and 0 counts as a gain, ":0". The
    // sign is dropped because the leading glyph stands for it. Widening to long long first keeps
    // the lowest int valid, as its absolute value does not fit an int.
    std::string text = value >= 0 ? ":" : ";";
    text += std::to_string(std::abs(static_cast<long long>(value)));
    if (withSuffix == 1) text += "<";
    engine::LabelAtlas* label = miniDigitFont::create(miniDigitFont::Kind::Effect, text);
    if (!label) return;
    label->setName("mini_score_eff");
    label->setPosition(position);
    label->setOpacity(0);
    label->setScale(0.0f);
    parent->addChild(label, z);
    // Growing and fading in end at 0.3 s, before the fade-out starts at 0.5 s, so the two fades
    // never work on the opacity together. The label removes itself after 0.8 s.
    label->runAction(engine::Spawn::create({
        engine::ScaleTo::create(0.3f, 1.0f),
        engine::FadeTo::create(0.3f, 255),
        engine::Sequence::create({
            engine::MoveTo::create(0.5f, position + engine::Vec2{0.0f, 30.0f}),
            engine::FadeOut::create(0.3f),
            engine::RemoveSelf::create(),
        }),
    }));
}

// Undoes finishCreation's scheduling and loadGameSheet's frames. The sheet is looked up again by
// _gameIndex, so the index must still be the one the sheet was loaded with.
void miniBaseGame::cleanup() {
    unscheduleAllCallbacks();
    Layer::cleanup();
    // The hosts may have dropped the sheet already; a second removal is a no-op.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
        miniGameTable::get(_gameIndex).sheet);
}
