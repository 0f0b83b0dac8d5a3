#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Animation.h"
#include "minigames/miniAirJumpObj.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniObjPosGroupInfo.h"
#include "minigames/miniTiltFilter.h"
#include "minigames/miniWrapStrip.h"

// The air jump: an endless climb. The hero bobs until the first touch, which
// throws it up; every puff or balloon it touches throws it up again, a rocket
// star carries it up for two seconds. The view follows it between two screen
// heights, and it steers by finger or by tilt. Object groups come from the
// layout data, level after level. Falling far below the best height reached
// (or below the start before any climb) ends the game, as does the clock,
// which only starts with the first jump. The motion is integrated in steps of
// at most 1/60 s, so a long frame climbs as high as sixty short ones.
class miniGameAirJump : public miniBaseGame, public miniAirJumpObjDeleage {
public:
    static constexpr int kGameId = 3;
    static constexpr float kJumpSpeed = 800.0f;
    static constexpr float kBoostSpeed = 1500.0f;
    static constexpr float kBoostTime = 2.0f;
    static constexpr float kGravity = 1000.0f;
    static constexpr float kFallSpeed = 500.0f;  // a fall starts at once at this speed
    static constexpr float kSteerSpeed = 600.0f;
    static constexpr float kEatRadius = 85.0f;
    static constexpr float kScreenTop = 500.0f, kScreenBottom = 200.0f;
    static constexpr float kStartY = 200.0f;
    static constexpr float kSpawnAhead = 1500.0f;  // groups are laid this far above the hero
    static constexpr float kFloorDepth = 2000.0f;  // the floor trails the best height so far
    static constexpr float kStep = 1.0f / 60.0f;

    static miniGameAirJump* create();

    void gameStart() override;
    // Claims every touch; in play the first one makes the first jump.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Tilt steering while no finger is down.
    void onAcceleration(double x, double y, double z, double timestamp) override;
    // Object groups and the idle bobbing in every state, the climb in play,
    // in steps of at most 1/60 s.
    void update(float dt) override;
    void cleanup() override;

    // The first jump, which starts the clock.
    void startClimb();
    void birdJump();
    // The end, once, however many endings meet.
    void birdCrash();
    // Lays the next group when the hero is within reach of its height.
    void addGameObj();
    // The world moves down by `dy` (up when negative); objects far below or
    // done are dropped.
    void onMoveGameObjs(float dy);
    // The sky and the ground clouds move down by `dy`.
    void onMoveBgPart(float dy);
    // Eats every active object within reach.
    void checkCollide();
    void onEatTagObj(miniAirJumpObj* obj) override;

    // The groups to lay from now on (the layout data's by default).
    void setPosGroups(const engine::RefVector<miniObjPosGroupInfo>& groups);

    engine::Sprite* getHero() const { return _hero; }
    engine::Node* getWorldLayer() const { return _worldLayer; }
    const std::vector<engine::RefPtr<miniAirJumpObj>>& getObjs() const { return _objs; }
    const miniWrapStrip& getSky() const { return _sky; }
    engine::Sprite* getBottomClouds() const { return _bottomClouds; }
    float getVelocityY() const { return _velocityY; }
    float getHeroHeight() const { return _heroHeight; }
    float getFloorHeight() const { return _floorHeight; }
    float getNextSpawnHeight() const { return _nextSpawnHeight; }
    float getBoostTime() const { return _boostTime; }
    float getScrollTotal() const { return _scrollTotal; }
    float getElapsed() const { return _elapsed; }
    int getCurLevel() const { return _curLevel; }
    int getGroupsLaid() const { return _groupsLaid; }
    bool isStarted() const { return _started; }
    bool isCrashed() const { return _crashed; }
    float getTilt() const { return _tilt.getTilt(); }

private:
    miniGameAirJump() : miniBaseGame(kGameId) {}
    bool init() override;
    void step(float dt);
    void bob(float dt);
    void climb(float dt);
    // A random group of `level`, or null.
    miniObjPosGroupInfo* randomGroup(int level) const;
    void fly();

    engine::Node* _worldLayer = nullptr;  // children, owned by the tree
    engine::Sprite* _hero = nullptr;
    engine::Sprite* _bottomClouds = nullptr;
    engine::RefPtr<engine::Animation> _flyAnimation, _eatAnimation;
    miniWrapStrip _sky{miniWrapStrip::Axis::Y, 0.0f};
    miniTiltFilter _tilt{60.0f};
    float _elapsed = 0.0f;
    float _scrollTotal = 0.0f;
    float _velocityY = 0.0f;
    float _heroHeight = 0.0f;  // the hero's height in the world: screen y + all scrolled
    bool _bobUp = false;
    int _curLevel = 1;
    float _nextSpawnHeight = 150.0f;
    engine::Vec2 _touchPos;
    float _boostTime = 0.0f;
    float _floorHeight = 200.0f;
    int _groupsLaid = 0;
    bool _loggedNegativeLength = false;
    std::vector<engine::RefPtr<miniAirJumpObj>> _objs;
    engine::RefVector<miniObjPosGroupInfo> _posGroups;
    engine::RefPtr<miniObjPosGroupInfo> _nextGroup;
    bool _started = false;
    bool _touchActive = false;
    bool _crashed = false;
};
