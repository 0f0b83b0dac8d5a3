/*
 * Runs the climb: update cuts a frame into short steps, and each step lays object groups, then
 * bobs the hero before the first jump or climbs in play. A climb step applies speed and steering,
 * scrolls the world when the hero leaves its band of the screen, then checks what it touches and
 * how far it fell. Eaten objects report back through onEatTagObj, which sets the speed or boost
 * the next step uses. The hero has both a y on screen and a height in the world, and addGameObj
 * uses their difference to place groups.
 */
#include "minigames/miniGameAirJump.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/resources/Animate.h"
#include "minigames/mgDatas.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFingerFollow.h"
#include "minigames/miniFrameAnimation.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"

namespace {

constexpr const char* kStars = "MiniGames/mini_bg_stars_0.png";
constexpr const char* kClouds = "MiniGames/mini_bg_clouds.png";

}  // namespace

miniGameAirJump* miniGameAirJump::create() {
    return engine::createWith(new miniGameAirJump(), &miniGameAirJump::init);
}

bool miniGameAirJump::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameAirJump");
    loadGameSheet();
    const float w = _viewSize.width;
    arrangeHud(HudArrangement::BarOnTop);
    miniBackdrop::Look look;
    look.cloudsOnTop = true;
    look.stars = false;  // the world's own star tiles scroll instead
    miniBackdrop::add(this, _viewSize, look);

    _worldLayer = engine::Node::create();
    _worldLayer->setName("mini_aj_world");
    _worldLayer->setContentSize(_viewSize);
    addChild(_worldLayer, 0);
    _bottomClouds = engine::Sprite::create(kClouds);
    if (_bottomClouds) {
        _bottomClouds->setName("mini_aj_ground_clouds");
        _bottomClouds->setFlippedY(true);
        _bottomClouds->setAnchorPoint({0.5f, 0.0f});
        _bottomClouds->setPosition(w * 0.5f, 0.0f);
        _worldLayer->addChild(_bottomClouds, 0);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* tile = engine::Sprite::create(kStars);
        if (!tile) break;
        // The strip gets one less than the picture's height, so tiles set one strip length apart
        // overlap slightly instead of showing a seam.
        if (i == 0) _sky = miniWrapStrip(miniWrapStrip::Axis::Y, tile->getContentSize().height - 1);
        tile->setName("mini_aj_sky");
        tile->setAnchorPoint({0.0f, 0.0f});
        tile->setPosition(0.0f, static_cast<float>(i) * _sky.getLength());
        tile->setOpacity(166);
        _worldLayer->addChild(tile, 2);
        _sky.append(tile);
    }
    getAirJumpPosDatas(_posGroups);
    setTimeLimit(miniGameTable::kTimeLimit);

    _flyAnimation = miniFrameAnimation::create("mini_aj_role1_n_", 4, 0.15f);
    _eatAnimation = miniFrameAnimation::create("mini_aj_role1_e_", 2, 0.15f);
    _hero = miniFrameSprite::create("mini_aj_role1_n_0.png");
    if (!_hero) return false;
    _hero->setPosition(w * 0.5f, kStartY);
    _worldLayer->addChild(_hero, 10);
    fly();
    // Needs the hero and the groups set up above. _heroHeight is still 0 while the hero stands at
    // 200, so the first group's base lands at 150 - (0 - 200) = 350 on screen.
    addGameObj();
    setAccelerometerEnabled(true);
    finishCreation();
    return true;
}

void miniGameAirJump::cleanup() {
    setAccelerometerEnabled(false);
    miniBaseGame::cleanup();
}

void miniGameAirJump::gameStart() {
    _boostTime = 0.0f;
    _scrollTotal = 0.0f;
    _curLevel = 1;
    _started = false;
    _touchActive = false;
    // The hero also bobs before play starts, so its height is taken from where it is now, not from
    // kStartY.
    _heroHeight = _hero->getPositionY();
    _crashed = false;
    miniBaseGame::gameStart();
}

void miniGameAirJump::setPosGroups(const engine::RefVector<miniObjPosGroupInfo>& groups) {
    _posGroups = groups;
    // Drops the group already drawn from the old list; the next one is picked from the new list at
    // the current level. Objects already laid stay.
    _nextGroup = {};
}

void miniGameAirJump::fly() {
    // Ends any animation still running, so two never set the hero's picture in turn.
    _hero->stopAllActions();
    if (_flyAnimation)
        _hero->runAction(
            engine::RepeatForever::create(engine::Animate::create(_flyAnimation.get())));
}

bool miniGameAirJump::onTouchBegan(engine::Touch* touch) {
    _touchActive = true;
    if (_gameState != MINI_GAME_PLAYING) return true;
    // Kept in the world layer's space, like the hero's position, so climb can compare the two.
    _touchPos = _worldLayer->convertToNodeSpace(touch->getLocation());
    if (!_started) startClimb();
    return true;
}

void miniGameAirJump::onTouchMoved(engine::Touch* touch) {
    if (_gameState == MINI_GAME_PLAYING)
        _touchPos = _worldLayer->convertToNodeSpace(touch->getLocation());
}

void miniGameAirJump::onTouchEnded(engine::Touch*) {
    _touchActive = false;
}

void miniGameAirJump::onAcceleration(double x, double, double, double) {
    _tilt.onReading(x, _gameState == MINI_GAME_PLAYING && !_touchActive);
}

void miniGameAirJump::startClimb() {
    birdJump();
    _started = true;
}

void miniGameAirJump::birdJump() {
    // Sets the speed instead of adding to it, so a jump rises about 800 * 800 / (2 * 1000) = 320
    // whatever the speed was. During a boost, climb overwrites it.
    _velocityY = kJumpSpeed;
    miniSound::getInstance()->playGameSound("mini_se_move");
}

void miniGameAirJump::birdCrash() {
    if (_crashed) return;
    _crashed = true;
    _hero->stopAllActions();
    showGameOver();
}

miniObjPosGroupInfo* miniGameAirJump::randomGroup(int level) const {
    std::vector<miniObjPosGroupInfo*> found;
    for (miniObjPosGroupInfo* group : _posGroups)
        if (group->level == level) found.push_back(group);
    if (found.empty()) return nullptr;
    const int last = static_cast<int>(found.size()) - 1;
    // The clamp keeps the index inside the list whatever the draw returns.
    return found[static_cast<std::size_t>(
        std::clamp(miniGameUtils::getRandomInt(0, last), 0, last))];
}

void miniGameAirJump::addGameObj() {
    // Lays at most one group a call. At a world height of 200, a group is due while the next spawn
    // height is below 1700.
    if (_heroHeight + kSpawnAhead <= _nextSpawnHeight) return;
    // Holds its own reference, because _nextGroup is replaced below while this group is still
    // read.
    const engine::RefPtr<miniObjPosGroupInfo> group =
        _nextGroup ? _nextGroup : engine::RefPtr<miniObjPosGroupInfo>(randomGroup(_curLevel));
    // The spawn height stays as it is, so the next step tries again.
    if (!group) return;
    // Takes off what has scrolled: with the hero at height 1000 and 500 on screen, a spawn height
    // of 2400 becomes y 1900.
    const engine::Vec2 base{_viewSize.width * 0.5f,
                            _nextSpawnHeight - (_heroHeight - _hero->getPositionY())};
    for (const miniObjPosInfoItem* item : group->posArray)
        if (miniAirJumpObj* obj = miniAirJumpObj::create(item->type, base + item->pos)) {
            obj->setDelegate(this);
            _worldLayer->addChild(obj, 5);
            _objs.emplace_back(obj);
        }
    // The level rises only if the next one has a group. After the last level nothing is queued, so
    // the next call draws from that same level again; a gap in the level numbers stops the rise in
    // the same way.
    _nextGroup = engine::RefPtr<miniObjPosGroupInfo>(randomGroup(_curLevel + 1));
    if (_nextGroup) ++_curLevel;
    // A negative length (bad data) would stop the spawn height from rising
    // and lay a group every frame: it reads as 0.
    if (group->length < 0 && !_loggedNegativeLength) {
        engine::log("miniGameAirJump: a group of level %d has length %d; read as 0", group->level,
                    group->length);
        _loggedNegativeLength = true;
    }
    // A group of length 400 laid at 150 puts the next at 650. The added 100 makes the height rise
    // even for length 0.
    _nextSpawnHeight += static_cast<float>(std::max<int>(0, group->length)) + 100.0f;
    ++_groupsLaid;
}

// The small amount taken off before rounding up stops float error from turning 6.00001 steps into
// 7; a dt of 0 still makes one step.
void miniGameAirJump::update(float dt) {
    // Equal steps of at most 1/60 s: a 0.1 s frame is six ordinary ones.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kStep - 1e-3f)));
    for (int i = 0; i < steps; ++i)
        step(dt / static_cast<float>(steps));
}

void miniGameAirJump::step(float dt) {
    addGameObj();
    if (!_started) {
        bob(dt);
        return;
    }
    if (_gameState == MINI_GAME_PLAYING) climb(dt);
}

// Drifts 10 a second between about 195 and 205, turning once a limit is reached, so it can pass it
// by part of a step.
void miniGameAirJump::bob(float dt) {
    float y = _hero->getPositionY();
    if (_bobUp) {
        y += 10.0f * dt;
        if (y >= kStartY + 5.0f) _bobUp = false;
    } else {
        y -= 10.0f * dt;
        if (y <= kStartY - 5.0f) _bobUp = true;
    }
    _hero->setPositionY(y);
}

void miniGameAirJump::climb(float dt) {
    _elapsed += dt;
    // The rest of the step still runs; the end is reported once.
    if (countDown(dt)) birdCrash();
    // A boost overrides gravity and jumps. When it runs out the hero still rises at 1500, and
    // gravity slows it from there.
    if (_boostTime > 0.0f) {
        _boostTime -= dt;
        _velocityY = kBoostSpeed;
    } else {
        _velocityY -= kGravity * dt;
        // Skips the slow start of a fall: -10 becomes -500 at once. Gravity then goes on adding,
        // with no upper limit on the speed.
        if (_velocityY < 0.0f && _velocityY > -kFallSpeed) _velocityY = -kFallSpeed;
    }
    const float dy = _velocityY * dt;
    const float stepX = kSteerSpeed * dt;
    float x = _hero->getPositionX();
    // A held finger wins over tilt. In a step of 1/60 s the hero moves 10 toward the finger, or
    // just under 13 when it lands on it; a tilt of 0.5 moves it 7.5, and tilts up to 0.05 are
    // ignored.
    if (_touchActive)
        x = miniFingerFollow::step(x, _touchPos.x, stepX, 3.0f);
    else if (std::fabs(_tilt.getTilt()) > 0.05f)
        x += stepX * _tilt.getTilt() * 1.5f;
    x = std::clamp(x, 20.0f, _viewSize.width - 20.0f);

    float y = _hero->getPositionY() + dy;
    float scroll = 0.0f;
    // Past 500 the hero stays there and the world moves down by the excess: y 510 scrolls 10.
    // Below 200 the world moves up instead, but only while the hero is more than 200 above the
    // floor; nearer to it, the hero drops out of view.
    if (y > kScreenTop) {
        scroll = y - kScreenTop;
        y = kScreenTop;
    } else if (y < kScreenBottom && _heroHeight > _floorHeight + 200.0f) {
        scroll = y - kScreenBottom;
        y = kScreenBottom;
    }
    _hero->setPosition(x, y);
    if (scroll != 0.0f) {
        // Half the objects' movement makes the background look farther away.
        onMoveBgPart(scroll * 0.5f);
        onMoveGameObjs(scroll);
    }
    _heroHeight += dy;
    // The floor never sinks. It stays at 200 until the hero passes 2200; a best height of 3000
    // puts it at 1000, and falling to 900 ends the game.
    _floorHeight = std::max(_floorHeight, _heroHeight - kFloorDepth);
    if (scroll > 0.0f) _scrollTotal += scroll;
    checkCollide();
    if (_heroHeight <= _floorHeight - 100.0f) birdCrash();
}

void miniGameAirJump::onMoveGameObjs(float dy) {
    for (auto it = _objs.begin(); it != _objs.end();) {
        miniAirJumpObj* obj = it->get();
        obj->setPositionY(obj->getPositionY() - dy);
        // Objects up to 500 below the view are kept, since a fall scrolls the world back up and
        // can show them again. Finished ones wait in the list until the world next scrolls;
        // checkCollide passes over them.
        if (obj->getPositionY() < -500.0f || obj->getState() == miniEatableObj::Finished) {
            obj->stopAllActions();
            obj->removeFromParentAndCleanup(true);
            it = _objs.erase(it);
        } else {
            ++it;
        }
    }
}

void miniGameAirJump::onMoveBgPart(float dy) {
    _sky.scroll(dy);
    if (!_bottomClouds) return;
    _bottomClouds->setPositionY(_bottomClouds->getPositionY() - dy);
    // Dropped 1000 below the view, or once wholly below it when taller.
    const float gone = std::max(1000.0f, _bottomClouds->getContentSize().height);
    if (_bottomClouds->getPositionY() < -gone) {
        _bottomClouds->removeFromParentAndCleanup(true);
        // The tree owned the sprite, so the pointer is cleared with it, and later scrolls stop at
        // the null check above.
        _bottomClouds = nullptr;
    }
}

void miniGameAirJump::checkCollide() {
    const engine::Vec2 at = _hero->getPosition();
    // Copied: eating tells the game, which may change the list.
    const std::vector<engine::RefPtr<miniAirJumpObj>> objs = _objs;
    for (const auto& obj : objs)
        if (obj->getState() == miniEatableObj::Active &&
            obj->getPosition().distance(at) < kEatRadius)
            obj->onEatObj();
}

void miniGameAirJump::onEatTagObj(miniAirJumpObj* obj) {
    // A step ended by the clock still runs on; what it eats then is not scored.
    if (_gameState != MINI_GAME_PLAYING) return;
    int points = 10;
    switch (obj->getObjType()) {
        case 2:
            // Set, not added: a second one during a boost starts the two seconds again.
            _boostTime = kBoostTime;
            points = 50;
            break;
        case 1:
            points = 100;
            birdJump();
            break;
        default:
            birdJump();
            break;
    }
    setScore(_score + points);
    playGameNumEff(_worldLayer, 800, obj->getPosition() + engine::Vec2{0.0f, 30.0f}, points, 0);
    // Also cuts short an earlier eating animation, whose closing fly() would otherwise break into
    // the new one.
    _hero->stopAllActions();
    if (!_eatAnimation) {
        fly();
        return;
    }
    _hero->runAction(engine::Sequence::create({
        engine::Animate::create(_eatAnimation.get()),
        engine::CallFunc::create([this] { fly(); }),
    }));
}
