/*
 * Runs a side-scroller in which one sprite keeps its x while everything else slides left past it.
 * Each frame is cut into short sub-steps, which go to the idle bob or to the flight depending on
 * the game state. A flight step runs the clock, grows the scroll speed, moves strips and objects
 * by shares of one distance, spawns by distance travelled and moves the bird last. Eaten objects
 * come back through onEatTagObj, which changes the score or the clock. Clock and ground share one
 * ending, birdCrash.
 */
#include "minigames/miniGameFlyBird.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/resources/Animate.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameAnimation.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

miniGameFlyBird* miniGameFlyBird::create() {
    return engine::createWith(new miniGameFlyBird(), &miniGameFlyBird::init);
}

// Below 120 the speed gains 50 a second, from there 10 a second: from the start speed of 50 it
// takes 1.4 s to reach 120 and about 38 s more to reach 500.
float miniGameFlyBird::nextScrollSpeed(float speed, float dt) {
    if (speed < 120.0f) return speed + 5.0f * kScrollAccel * dt;
    // Capped as it grows, so not even one step goes past the top speed.
    return std::min(kMaxSpeed, speed + kScrollAccel * dt);
}

bool miniGameFlyBird::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameFlyBird");
    loadGameSheet();
    const float w = _viewSize.width, h = _viewSize.height;
    arrangeHud(HudArrangement::BarOnTop);
    miniBackdrop::Look look;
    look.stars = false;  // the world's own star tiles scroll instead
    miniBackdrop::add(this, _viewSize, look);
    _ceilingY = h - 120.0f;

    // Bird, objects, ground and sky are children of this one layer, so their positions compare
    // without conversion.
    _worldLayer = engine::Node::create();
    _worldLayer->setName("mini_fb_world");
    _worldLayer->setContentSize(_viewSize);
    addChild(_worldLayer, 0);
    if (engine::Sprite* clouds = engine::Sprite::create("MiniGames/mini_bg_clouds.png")) {
        clouds->setName("mini_bg_clouds");
        clouds->setAnchorPoint({0.5f, 1.0f});
        clouds->setPosition(w * 0.5f, h);
        _worldLayer->addChild(clouds, 1);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* tile = engine::Sprite::create("MiniGames/mini_bg_stars_0.png");
        if (!tile) break;
        // The strip length is one unit short of the picture's width, so neighbouring tiles overlap
        // by a unit and show no seam.
        if (i == 0) _sky = miniWrapStrip(miniWrapStrip::Axis::X, tile->getContentSize().width - 1);
        tile->setName("mini_fb_sky");
        tile->setAnchorPoint({0.0f, 1.0f});
        tile->setPosition(static_cast<float>(i) * _sky.getLength(), h);
        tile->setOpacity(166);
        _worldLayer->addChild(tile, 2);
        _sky.append(tile);
    }
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* strip = miniFrameSprite::create("mini_fb_fg_0.png");
        if (i == 0)
            _ground = miniWrapStrip(miniWrapStrip::Axis::X, strip->getContentSize().width - 1);
        strip->setAnchorPoint({0.0f, 0.0f});
        strip->setPosition(static_cast<float>(i) * _ground.getLength(), 0.0f);
        _worldLayer->addChild(strip, 2 + i);
        _ground.append(strip);
    }
    setTimeLimit(miniGameTable::kTimeLimit);

    _hero = miniFrameSprite::create("mini_fb_bird_0.png");
    if (!_hero) return false;
    _hero->setPosition(kBirdX, kStartY);
    if (engine::Animation* flap = miniFrameAnimation::create("mini_fb_bird_", 4, 0.08f))
        _hero->runAction(engine::RepeatForever::create(engine::Animate::create(flap)));
    _worldLayer->addChild(_hero, 10);
    finishCreation();
    return true;
}

void miniGameFlyBird::gameStart() {
    _scrollSpeed = kStartSpeed;
    _totalDistance = 0.0f;
    // Zero makes the first step of play add an object at once.
    _nextSpawnDistance = 0.0f;
    _groundY = kGroundY;
    _crashed = false;
    miniBaseGame::gameStart();
}

bool miniGameFlyBird::onTouchBegan(engine::Touch*) {
    if (_gameState == MINI_GAME_PLAYING) birdJump();
    return true;
}

void miniGameFlyBird::birdJump() {
    if (_hero->getPositionY() > _ceilingY || _crashed) return;
    // A flap replaces the speed instead of adding to it, so it lifts equally from a fall or a
    // climb: 600 against a pull of 1000 rises about 180 units in 0.6 s. One made just under the
    // ceiling can still carry the bird past it.
    _velocityY = kFlapSpeed;
    miniSound::getInstance()->playGameSound("mini_se_move");
}

void miniGameFlyBird::birdCrash() {
    if (_crashed) return;
    _crashed = true;
    _hero->stopAllActions();
    showGameOver();
}

// The small amount taken off before rounding up keeps float error from adding a step: 0.1 s gives
// 6 steps, 0.02 s gives 2 of 0.01 s. A zero dt still makes one step.
void miniGameFlyBird::update(float dt) {
    // Equal steps of at most 1/60 s: a 0.1 s frame is six ordinary ones.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kStep - 1e-3f)));
    for (int i = 0; i < steps; ++i)
        step(dt / static_cast<float>(steps));
}

void miniGameFlyBird::step(float dt) {
    if (_gameState == MINI_GAME_WAITING)
        bob(dt);
    else if (_gameState == MINI_GAME_PLAYING)
        fly(dt);
}

// The turn is decided after the move, so the bird may pass the 30 unit limit by up to one unit. A
// full sweep takes about a second.
void miniGameFlyBird::bob(float dt) {
    float y = _hero->getPositionY();
    if (_bobUp) {
        y += 60.0f * dt;
        if (y >= kStartY + 30.0f) _bobUp = false;
    } else {
        y -= 60.0f * dt;
        if (y <= kStartY - 30.0f) _bobUp = true;
    }
    _hero->setPositionY(y);
}

void miniGameFlyBird::fly(float dt) {
    _elapsed += dt;
    // The rest of the step still runs; the end is reported once.
    if (countDown(dt)) birdCrash();
    _scrollSpeed = nextScrollSpeed(_scrollSpeed, dt);
    // At speed 300 a step of 1/60 s gives 5 units for the objects, 3.5 for the ground and 1.5 for
    // the sky.
    const float d = dt * _scrollSpeed;
    onMoveFgPart(0.7f * d);
    onMoveBgPart(0.3f * d);
    onMoveGameObjs(d);
    _spawnDistance += d;
    _totalDistance += d;
    // Spacing is measured in distance scrolled, so faster scrolling brings objects more often.
    if (_spawnDistance >= _nextSpawnDistance) {
        addGameObj();
        _spawnDistance = 0.0f;
    }
    // Speed changes before position, so the first 1/60 s after a flap rises about 9.7 units.
    _velocityY -= kGravity * dt;
    const float before = _hero->getPositionY();
    const float y = before + _velocityY * dt;
    _hero->setPositionY(y);
    // Pointing along its path (scrolling counts three times, for a calm pitch).
    _hero->setRotation(-miniGameMath::getOriginAngle({3.0f * d, y - before}));
    if (y < _groundY) birdCrash();
}

void miniGameFlyBird::addGameObj() {
    const int a = miniGameUtils::getRandomInt(0, 100);
    const int last = _elapsed <= 30.0f ? 14 : 19;
    // The clamp keeps the index inside the array whatever the draw gives.
    const int index = std::clamp(miniGameUtils::getRandomInt(0, last), 0, last);
    const int type = _elapsed > 10.0f && a < 15 ? miniFlyBirdObj::Bomb : miniFlyBirdObj::Coin;
    // The start lies further out as the scroll speeds up: 150 units past the right edge at speed
    // 50, 600 at speed 500. Either way that is one second of scrolling plus 100 units.
    const engine::Vec2 at{_viewSize.width + 100.0f + _scrollSpeed,
                          kSpawnHeights[static_cast<std::size_t>(index)]};
    if (miniFlyBirdObj* obj = miniFlyBirdObj::create(type, at)) {
        obj->setDelegate(this);
        _worldLayer->addChild(obj, 5);
        _objs.emplace_back(obj);
    }
    _nextSpawnDistance = static_cast<float>(miniGameUtils::getRandomInt(200, 400));
}

void miniGameFlyBird::onMoveGameObjs(float d) {
    const engine::Vec2 bird = _hero->getPosition();
    // Copied: eating tells the game.
    const std::vector<engine::RefPtr<miniFlyBirdObj>> objs = _objs;
    // The copy's references also keep an object alive after it is erased from _objs below.
    for (const auto& obj : objs) {
        obj->setPositionX(obj->getPositionX() - d);
        if (obj->getPositionX() < -200.0f || obj->getState() == miniEatableObj::Finished) {
            obj->removeFromParentAndCleanup(true);
            std::erase(_objs, obj);
        } else if (obj->getState() == miniEatableObj::Active &&
                   obj->getPosition().distance(bird) < kEatRadius) {
            obj->onEatObj();
        }
    }
}

void miniGameFlyBird::onMoveBgPart(float d) {
    _sky.scroll(d);
}

void miniGameFlyBird::onMoveFgPart(float d) {
    _ground.scroll(d);
}

void miniGameFlyBird::onEatTagObj(miniFlyBirdObj* obj) {
    // A step ended by the clock still runs on; what it meets then counts no more.
    if (_gameState != MINI_GAME_PLAYING) return;
    const engine::Vec2 at = obj->getPosition() + engine::Vec2{0.0f, 50.0f};
    if (obj->getObjType() == miniFlyBirdObj::Bomb) {
        if (_timerBar) _timerBar->reduceTime(3.0f);
        playGameNumEff(this, 800, at, -3, 1);
        return;
    }
    setScore(_score + 10);
    playGameNumEff(this, 800, at, 10, 0);
}
