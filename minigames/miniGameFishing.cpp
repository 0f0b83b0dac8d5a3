/*
 * Drives a fishing game in which a hook swings under a boat and a tap casts it along its current
 * angle. update() steps the hook through swinging, going down, pausing and coming back, then
 * updateHookState() turns angle and line length into node positions. The collision and border
 * tests read those nodes, so they see the hook where the last frame left it. A touched fish is
 * hung on the hook, carried up and told it was caught when the line is fully in. Fish report back
 * through the delegate calls, which add the score and drop them from the list.
 */
#include "minigames/miniGameFishing.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSnow.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "minigames/mgDatas.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniSound.h"

namespace {

constexpr const char* kHookOpen = "mini_fs_hook_0.png";
constexpr const char* kHookShut = "mini_fs_hook_1.png";
// The hook must stay this far inside the sea's sides and above its floor.
constexpr float kSideMargin = 15.0f;
constexpr float kFloor = 100.0f;

// Looks in the frame cache, so the frames must be cached before loadFishInfos runs, or every kind
// would be skipped.
bool hasFrame(const std::string& frame) {
    return engine::SpriteFrameCache::getInstance().findSpriteFrame(frame) != nullptr;
}

}  // namespace

miniGameFishing* miniGameFishing::create() {
    return engine::createWith(new miniGameFishing(), &miniGameFishing::init);
}

bool miniGameFishing::isPlayableKind(const miniObjFishingInfo& info) {
    // Move type 1 passes at any speed; the others need at least 1, so move type 2 with speed 0 is
    // turned down. Both pictures are required either way.
    return (info.moveType == 1 || info.speed >= 1) && hasFrame(info.nmlImg) &&
           hasFrame(info.capImg);
}

bool miniGameFishing::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameFishing");
    loadGameSheet();
    const float w = _viewSize.width;
    arrangeHud(HudArrangement::BarOnTop);
    miniBackdrop::Look look;
    look.cloudsOnTop = true;
    look.starsOpacity = 99;
    miniBackdrop::add(this, _viewSize, look);

    _seaLayer = engine::Node::create();
    _seaLayer->setName("mini_fs_sea");
    _seaSize = {w, kSeaHeight};
    _seaLayer->setContentSize(_seaSize);
    addChild(_seaLayer, 2);
    addBubbles();
    loadFishInfos();
    setTimeLimit(miniGameTable::kTimeLimit);

    // Deep water behind the fish, so that the sky never shows through the sea.
    if (engine::Sprite* water = miniFrameSprite::create("mini_fs_sea_0.png")) {
        water->setAnchorPoint({0.5f, 1.0f});
        water->setPosition(w * 0.5f, kSeaHeight);
        _seaLayer->addChild(water, 0);
    }
    if (engine::Sprite* boat = miniFrameSprite::create("mini_fs_boat_0.png")) {
        // This anchor puts a point near the boat's right edge exactly on the hook pivot's
        // position. Moving one without the other would detach the line from the boat.
        boat->setAnchorPoint({0.97f, 0.49f});
        boat->setPosition(w * 0.5f, kBoatY);
        _seaLayer->addChild(boat, 1);
    }
    // Rope and hook are both children of this node, so a single rotation swings them together.
    _hookPivot = engine::Node::create();
    _hookPivot->setName("mini_fs_pivot");
    _hookPivot->setPosition(w * 0.5f, kBoatY);
    _seaLayer->addChild(_hookPivot, 2);
    _rope = miniFrameSprite::create("mini_fs_rope_0.png");
    // Anchored at its top end, the rope grows downwards from the pivot when its Y scale rises.
    _rope->setAnchorPoint({0.5f, 1.0f});
    _hookPivot->addChild(_rope, 1);
    // An empty rope picture still leaves a line to cast.
    _ropeMin = std::max(1.0f, _rope->getContentSize().height);
    _ropeLength = _ropeMin;
    _hook = miniFrameSprite::create(kHookOpen);
    _hook->setAnchorPoint({0.5f, 0.95f});
    // Taken once from the open hook. Later frame swaps don't touch it, so the catch box has the
    // same size whether the hook is open or shut.
    _hookSize = _hook->getContentSize();
    _hookPivot->addChild(_hook, 2);
    if (engine::Sprite* front = miniFrameSprite::create("mini_fs_boat_1.png")) {
        front->setPosition(w * 0.5f + 2.0f, kBoatY);
        _seaLayer->addChild(front, 3);
    }
    // Drawn over the fish: the water is see-through, the floor is not.
    if (engine::Sprite* bed = miniFrameSprite::create("mini_fs_bg_0.png")) {
        bed->setAnchorPoint({0.5f, 1.0f});
        bed->setPosition(w * 0.5f, kSeaHeight);
        addChild(bed, 3);
    }
    // Puts rope and hook in place before the first update, which does nothing until play starts.
    updateHookState();
    finishCreation();
    return true;
}

void miniGameFishing::addBubbles() {
    engine::ParticleSnow* bubbles = engine::ParticleSnow::create();
    if (!bubbles) return;
    bubbles->setName("mini_ps_bubble1_0");
    bubbles->setTexture(
        engine::TextureCache::getInstance().addImage("MiniGames/mini_ps_bubble1_0.png"));
    // The source lies just below the view and spreads over its full width, while the upward
    // gravity set below makes the flakes rise as bubbles.
    bubbles->setPosition(_viewSize.width * 0.5f, -10.0f);
    bubbles->setPosVar({_viewSize.width * 0.5f, 0.0f});
    bubbles->setLife(2.5f);
    bubbles->setLifeVar(1.5f);
    bubbles->setStartSize(30.0f);
    bubbles->setStartSizeVar(10.0f);
    bubbles->setEndSize(20.0f);
    bubbles->setEndSizeVar(5.0f);
    bubbles->setGravity({0.0f, 100.0f});
    addChild(bubbles, 5);
    _bubbles = bubbles;
}

void miniGameFishing::loadFishInfos() {
    engine::RefVector<miniObjFishingInfo> all;
    getFishingGameDatas(all);
    // A swimmer without speed would never finish crossing, and its kind would
    // never come back; a kind without pictures would swim invisible.
    for (miniObjFishingInfo* info : all) {
        if (isPlayableKind(*info)) {
            _fishInfos.pushBack(info);
            continue;
        }
        engine::log("miniGameFishing: fish kind %s skipped (speed %d, move type %d)",
                    info->nmlImg.c_str(), info->speed, info->moveType);
    }
}

// A tap casts only from the swing; in the other hook states it is claimed but changes nothing.
bool miniGameFishing::onTouchBegan(engine::Touch*) {
    if (_gameState == MINI_GAME_PLAYING && _hookState == Swinging) hookFlyOut();
    return true;
}

void miniGameFishing::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    _elapsed += dt;
    // The rest of the frame still runs; a landing now scores nothing.
    if (countDown(dt)) showGameOver();
    checkAddFish(dt);
    switch (_hookState) {
        case Swinging:
            if (_swingUp) {
                _swingAngle += kSwingSpeed * dt;
                // Past the limit the angle is set back to it, so a long frame can't carry the
                // swing further out.
                if (_swingAngle >= kSwingLimit) {
                    _swingAngle = kSwingLimit;
                    _swingUp = false;
                }
            } else {
                _swingAngle -= kSwingSpeed * dt;
                if (_swingAngle <= -kSwingLimit) {
                    _swingAngle = -kSwingLimit;
                    _swingUp = true;
                }
            }
            break;
        case GoingDown:
            // Tested before the line is let out further, so the hook can overstep the border by
            // one frame's travel at most before it turns back.
            if (!isHookInArea()) {
                hookFlyBack();
                // Leaving without updateHookState is fine here: neither the angle nor the line
                // length has changed in this frame.
                return;
            }
            if (miniFishObj* fish = checkHookCollide()) {
                hookCapSomething(fish);
                return;
            }
            _ropeLength += kLineSpeed * dt;
            break;
        case Pausing:
            _pauseTime -= dt;
            if (_pauseTime <= 0.0f) _hookState = ComingBack;
            break;
        case ComingBack:
            // An empty hook can still catch on its way up. With a fish already on it,
            // checkHookCollide returns null and the line just keeps coming in.
            if (miniFishObj* fish = checkHookCollide()) {
                hookCapSomething(fish);
                return;
            }
            _ropeLength -= kLineSpeed * dt;
            // Cut to the minimum, so the next swing starts with the rope at its natural scale of
            // 1.
            if (_ropeLength <= _ropeMin) {
                _ropeLength = _ropeMin;
                hookFlyBackDone();
            }
            break;
        default:
            break;
    }
    updateHookState();
}

void miniGameFishing::checkAddFish(float dt) {
    for (miniObjFishingInfo* info : _fishInfos) {
        // The countdown of a kind runs only once its show time has passed and while none is on
        // screen. With a show time of 5 and a countdown of 2 seconds, the fish comes at about 7
        // seconds.
        if (info->onScreen || !(info->showTime < _elapsed)) continue;
        info->spawnCountdown -= dt;
        if (info->spawnCountdown > 0.0f) continue;
        miniFishObj* fish = miniFishObj::create(info, _seaSize.width);
        if (!fish) continue;
        fish->setDelegate(this);
        _seaLayer->addChild(fish, 10);
        // This list is what checkHookCollide searches; a fish that is only in the layer could not
        // be caught.
        _fishes.pushBack(fish);
    }
}

void miniGameFishing::hookFlyOut() {
    _hookState = GoingDown;
    miniSound::getInstance()->playGameSound("mini_se_move");
}

void miniGameFishing::hookFlyBack() {
    _hookState = ComingBack;
    miniSound::getInstance()->playGameSound("mini_se_move");
}

void miniGameFishing::hookFlyBackDone() {
    if (_hookState != ComingBack) return;
    _hookState = Swinging;
    setHookShut(false);
    // The member is emptied before the fish is told, so the hook is free for the next catch
    // whatever the fish reports back. The local reference keeps the fish alive during the call,
    // even if onObjDisappeared drops it from the list.
    if (const engine::RefPtr<miniFishObj> fish = std::exchange(_caughtFish, nullptr))
        fish->fishCaught();
}

void miniGameFishing::updateHookState() {
    _hookPivot->setRotation(_swingAngle);
    // The minimum length is the divisor and is kept at 1 or more. With a minimum of 50, a line of
    // 200 gives scale 4 and a hook 200 below the pivot.
    _rope->setScaleY(_ropeLength / _ropeMin);
    _hook->setPosition(0.0f, -_ropeLength);
}

engine::Rect miniGameFishing::getHookRealBoundary() const {
    // Goes through world space because the hook turns with its pivot. Only the centre follows the
    // rotation; the box stays upright, so a 40 × 60 hook centred at (300, 200) covers x 280 to 320
    // and y 170 to 230.
    const engine::Vec2 centre = _seaLayer->convertToNodeSpace(
        _hook->convertToWorldSpace({_hookSize.width * 0.5f, _hookSize.height * 0.5f}));
    return {centre.x - _hookSize.width * 0.5f, centre.y - _hookSize.height * 0.5f, _hookSize.width,
            _hookSize.height};
}

bool miniGameFishing::isHookInArea() const {
    const engine::Rect hook = getHookRealBoundary();
    // The top is left unchecked, as the line is only let out downwards. In a sea 640 wide the box
    // must stay within x 15 to 625.
    return hook.getMinX() >= kSideMargin && hook.getMaxX() <= _seaSize.width - kSideMargin &&
           hook.getMinY() >= kFloor;
}

miniFishObj* miniGameFishing::checkHookCollide() const {
    if (_caughtFish) return nullptr;
    const engine::Rect hook = getHookRealBoundary();
    // Both boxes are in sea layer space, where free fish live. If several overlap the hook, the
    // earliest in the list is taken.
    for (miniFishObj* fish : _fishes)
        if (fish->getState() == miniFishObj::Free && fish->getBoundingBox().intersectsRect(hook))
            return fish;
    return nullptr;
}

void miniGameFishing::hookCapSomething(miniFishObj* fish) {
    // Keeps the fish alive while it has no parent, between the sea layer and the hook.
    const engine::RefPtr<miniFishObj> held(fish);
    setHookShut(true);
    _caughtFish = fish;
    fish->setState(miniFishObj::Hooked);
    // Its running actions would go on moving it away from the hook. Stopping them can leave a fade
    // halfway, hence the full opacity afterwards.
    fish->stopAllActions();
    fish->setOpacity(255);
    fish->removeFromParentAndCleanup(false);
    // Behind the shut hook, head up.
    _hook->addChild(fish, -1);
    fish->setPosition(_hookSize.width * 0.5f, _hookSize.height * 0.5f);
    fish->setRotation(fish->isFacingRight() ? -90.0f : 90.0f);
    // Only a catch on the way down pauses; one made on the way up stays in ComingBack and is
    // reeled in at once.
    if (_hookState == GoingDown) {
        _pauseTime = kCatchPause;
        _hookState = Pausing;
    }
}

void miniGameFishing::setHookShut(bool shut) {
    miniFrameSprite::setFrame(_hook, shut ? kHookShut : kHookOpen);
}

void miniGameFishing::onCatchFishObj(miniFishObj* fish) {
    // The end has been judged: a fish landing after it keeps the shown score.
    if (_gameState != MINI_GAME_PLAYING) return;
    setScore(_score + fish->getFishInfo()->score);
    const engine::Size size = fish->getContentSize();
    // Converted through world space, because the fish need not be a direct child of the sea layer
    // when it is landed.
    const engine::Vec2 centre = _seaLayer->convertToNodeSpace(
        fish->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    playGameNumEff(_seaLayer, 100, centre + engine::Vec2{0.0f, 30.0f}, fish->getFishInfo()->score,
                   0);
    miniSound::getInstance()->playGameSound("mini_se_bingo");
}

void miniGameFishing::onObjDisappeared(miniFishObj* fish) {
    // Drops the list's reference, which may be the last one, so the fish must not be used here
    // after this.
    _fishes.eraseObject(fish);
}
