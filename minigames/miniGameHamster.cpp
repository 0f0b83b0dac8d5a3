/*
 * Runs a timed tapping game over a grid of holes. update keeps the clock, raises the difficulty
 * and calls addHamster whenever the drawn wait is over. A tap goes through startHit to onHit, and
 * the object hit answers through the delegate call that gives points or time. _objs both owns the
 * objects and records which holes are taken, so a hole stays blocked until onObjDisappeared drops
 * its entry.
 */
#include "minigames/miniGameHamster.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

miniGameHamster* miniGameHamster::create() {
    return engine::createWith(new miniGameHamster(), &miniGameHamster::init);
}

bool miniGameHamster::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameHamster");
    loadGameSheet();
    const float w = _viewSize.width;
    arrangeHud(HudArrangement::BarOnTopScoreCentred);
    miniBackdrop::Look look;
    look.ground = 2;
    look.flippedClouds = {0.0f};
    look.starsTop = 1136.0f;
    miniBackdrop::add(this, _viewSize, look);
    if (engine::Sprite* wave = miniFrameSprite::create("mini_hm_bg_wave_0.png")) {
        wave->setColor({252, 247, 244});
        wave->setAnchorPoint({0.5f, 1.0f});
        wave->setPosition(w * 0.5f, 910.0f);
        addChild(wave, 0);
    }
    _holeLayer = engine::Node::create();
    _holeLayer->setName("mini_hm_holes");
    _holeLayer->setContentSize({640.0f, 640.0f});
    _holeLayer->setPosition((w - 640.0f) * 0.5f, 130.0f);
    addChild(_holeLayer, 0);
    // There is one box more than there are rows, at depths 0, 10, 20 and so on. An object of row 1
    // gets depth 19, in front of box 1 and behind box 2, so box 2 can cover its lower part.
    for (int box = 0; box <= kRows; ++box)
        if (engine::Sprite* sprite =
                miniFrameSprite::create(engine::formatString("mini_hm_box_%d.png", box))) {
            sprite->setAnchorPoint({0.0f, 0.0f});
            _holeLayer->addChild(sprite, box * 10);
        }
    setTimeLimit(miniGameTable::kTimeLimit);
    finishCreation();
    return true;
}

void miniGameHamster::gameStart() {
    _speedVal = 100;
    // With no wait set, the first frame of play spawns at once.
    _spawnDelay = 0.0f;
    miniBaseGame::gameStart();
}

// Draws in hundredths of a second. Difficulty 0 gives about 0.8 to 2 s, 50 about 0.55 to 1.25 s,
// and 100 about 0.3 to 0.5 s.
float miniGameHamster::drawSpawnDelay(int speedVal) {
    const float c = 1.0f - static_cast<float>(speedVal) / 100.0f;
    return static_cast<float>(
               miniGameUtils::getRandomInt(static_cast<int>((c * 0.5f + 0.3f) * 100.0f),
                                           static_cast<int>((c * 1.5f + 0.5f) * 100.0f))) /
           100.0f;
}

void miniGameHamster::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    _elapsed += dt;
    // The rest of the frame runs on after the end, as the spawns are harmless.
    if (countDown(dt)) showGameOver();
    _spawnTimer += dt;
    // Difficulty grows with play time: 50 after 30 s, and 100 from 60 s on.
    _speedVal = std::min(100, static_cast<int>(_elapsed / 60.0f * 100.0f));
    if (_spawnTimer < _spawnDelay) return;
    // One wait can bring up to two objects after 20 s and up to three after 50 s.
    if (_elapsed > 20.0f && miniGameUtils::getRandomBool(30)) addHamster();
    if (_elapsed > 50.0f && miniGameUtils::getRandomBool(30)) addHamster();
    addHamster();
    _spawnDelay = drawSpawnDelay(_speedVal);
    _spawnTimer = 0.0f;
}

void miniGameHamster::addHamster() {
    const int row = std::clamp(miniGameUtils::getRandomInt(0, kRows - 1), 0, kRows - 1);
    const int col = std::clamp(miniGameUtils::getRandomInt(0, kColumns - 1), 0, kColumns - 1);
    // The bands give kind 0 to 10 draws in a hundred, kind 1 to 15, kinds 6 and 7 to 30, and kinds
    // 2 to 5 to the other 45. In the first five seconds kinds 0 and 1 are drawn again as 2 to 5.
    const int c = miniGameUtils::getRandomInt(0, 99);
    int kind = c < 10   ? 0
               : c < 25 ? 1
               : c < 55 ? miniGameUtils::getRandomInt(6, 7)
                        : miniGameUtils::getRandomInt(2, 5);
    if (_elapsed < 5.0f && kind < 2) kind = miniGameUtils::getRandomInt(2, 5);
    // A taken hole drops the spawn without another try, so a fuller board gains fewer objects.
    if (getHamsterObjByPos(col, row)) return;
    miniHamsterObj* obj = miniHamsterObj::create(kind, col, row);
    if (!obj) return;
    obj->setDelegate(this);
    obj->setSpeedVal(_speedVal);
    _holeLayer->addChild(obj, row * 10 + 9);
    _objs.emplace_back(obj);
    obj->popUp();
}

miniHamsterObj* miniGameHamster::getHamsterObjByPos(int col, int row) const {
    for (const auto& obj : _objs)
        if (obj->getHoleCol() == col && obj->getHoleRow() == row) return obj.get();
    return nullptr;
}

bool miniGameHamster::onTouchBegan(engine::Touch* touch) {
    if (_gameState == MINI_GAME_PLAYING)
        startHit(_holeLayer->convertToNodeSpace(touch->getLocation()));
    return true;
}

void miniGameHamster::startHit(const engine::Vec2& position) {
    // Taps within 0.1 s of an accepted one are ignored, even if that one hit nothing.
    if (_hitting) return;
    _hitPos = position;
    _hitting = true;
    onHit();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([this] { hitOver(); }),
    }));
}

void miniGameHamster::onHit() {
    for (const auto& obj : _objs)
        if (obj->getState() == miniHamsterObj::Up && obj->getBoundingBox().containsPoint(_hitPos) &&
            obj->getPosition().distance(obj->getUpPos()) < 60.0f) {
            // The click may lead to onObjDisappeared, which erases from _objs. The extra reference
            // keeps the object alive through its own call, and returning at once avoids walking on
            // through a changed list.
            const engine::RefPtr<miniHamsterObj> held = obj;
            held->onClickObj();
            return;
        }
}

void miniGameHamster::hitOver() {
    _hitting = false;
}

void miniGameHamster::onClickedHamsterObj(miniHamsterObj* obj) {
    const engine::Vec2 at = obj->getUpPos() + engine::Vec2{0.0f, 30.0f};
    miniSound* sound = miniSound::getInstance();
    switch (obj->getObjType()) {
        case 0:
            if (_timerBar) _timerBar->addTime(3.0f);
            sound->playGameSound("mini_se_bingo");
            playGameNumEff(_holeLayer, 100, at, 3, 1);
            break;
        case 1:
            if (_timerBar) _timerBar->reduceTime(3.0f);
            sound->playGameSound("mini_se_explode");
            playGameNumEff(_holeLayer, 100, at, -3, 1);
            break;
        default: {
            const int points = obj->getObjType() >= 6 ? 20 : 10;
            setScore(_score + points);
            sound->playGameSound("mini_se_bubble");
            playGameNumEff(_holeLayer, 100, at, points, 0);
            break;
        }
    }
}

// This may release the last reference, so the caller must hold its own to use the object
// afterwards.
void miniGameHamster::onObjDisappeared(miniHamsterObj* obj) {
    std::erase_if(_objs, [obj](const auto& each) { return each.get() == obj; });
}
