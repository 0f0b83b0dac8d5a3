#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniFlyBirdObj.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniWrapStrip.h"

// The flying bird: a side-scroller. The bird stays at one x while the world
// scrolls left ever faster; each touch flaps it up (not above the ceiling),
// gravity pulls it down, and touching the ground band ends the game. Coins
// give points; after ten seconds some of the floating things are bombs that
// take three seconds off the clock. Ground and sky scroll slower than the
// coins, for depth. The motion is integrated in steps of at most 1/60 s.
class miniGameFlyBird : public miniBaseGame, public miniFlyBirdObjDeleage {
public:
    static constexpr int kGameId = 2;
    static constexpr float kFlapSpeed = 600.0f;
    static constexpr float kGravity = 1000.0f;
    static constexpr float kStartSpeed = 50.0f, kMaxSpeed = 500.0f;
    static constexpr float kScrollAccel = 10.0f;
    static constexpr float kEatRadius = 95.0f;
    static constexpr float kGroundY = 140.0f;
    static constexpr float kBirdX = 150.0f, kStartY = 600.0f;
    static constexpr float kStep = 1.0f / 60.0f;
    // Heights things float at; the last five (low) only after 30 s.
    static constexpr std::array<float, 20> kSpawnHeights = {300, 340, 380, 420, 460, 500, 540,
                                                            580, 620, 660, 700, 740, 780, 820,
                                                            880, 200, 220, 240, 260, 280};

    static miniGameFlyBird* create();
    // The scroll speed after `speed` has grown for one step of `dt`: fast up
    // to 120, then slowly, never past 500.
    static float nextScrollSpeed(float speed, float dt);

    void gameStart() override;
    // Claims every touch; in play it flaps.
    bool onTouchBegan(engine::Touch* touch) override;
    // The bobbing before play, the flight in play, in steps of at most 1/60 s.
    void update(float dt) override;

    // Flaps unless the bird is above the ceiling or the game is over.
    void birdJump();
    // The end, once, however many endings meet.
    void birdCrash();
    void addGameObj();
    // Things move left by `d`; those far left or done are dropped, those
    // within reach are eaten.
    void onMoveGameObjs(float d);
    void onMoveBgPart(float d);
    void onMoveFgPart(float d);
    void onEatTagObj(miniFlyBirdObj* obj) override;

    engine::Sprite* getHero() const { return _hero; }
    engine::Node* getWorldLayer() const { return _worldLayer; }
    const std::vector<engine::RefPtr<miniFlyBirdObj>>& getObjs() const { return _objs; }
    const miniWrapStrip& getSky() const { return _sky; }
    const miniWrapStrip& getGround() const { return _ground; }
    float getScrollSpeed() const { return _scrollSpeed; }
    float getTotalDistance() const { return _totalDistance; }
    float getVelocityY() const { return _velocityY; }
    float getCeilingY() const { return _ceilingY; }
    float getElapsed() const { return _elapsed; }
    bool isCrashed() const { return _crashed; }

private:
    miniGameFlyBird() : miniBaseGame(kGameId) {}
    bool init() override;
    void step(float dt);
    void bob(float dt);
    void fly(float dt);

    engine::Node* _worldLayer = nullptr;  // children, owned by the tree
    engine::Sprite* _hero = nullptr;
    miniWrapStrip _sky{miniWrapStrip::Axis::X, 0.0f};
    miniWrapStrip _ground{miniWrapStrip::Axis::X, 0.0f};
    float _spawnDistance = 0.0f;
    float _nextSpawnDistance = 0.0f;
    float _elapsed = 0.0f;
    float _scrollSpeed = kStartSpeed;
    float _totalDistance = 0.0f;
    float _velocityY = 0.0f;
    float _groundY = kGroundY;
    float _ceilingY = 0.0f;
    bool _bobUp = false;
    bool _crashed = false;
    std::vector<engine::RefPtr<miniFlyBirdObj>> _objs;
};
