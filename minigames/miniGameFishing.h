#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniFishObj.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniObjFishingInfo.h"

namespace engine {
class ParticleSystem;
}

// Fishing from a boat: the hook swings like a pendulum under the boat, a
// touch sends it down along the line it points, it hooks the first fish it
// meets (going down or coming back) and the fish scores when it reaches the
// boat. The kinds of fish, their depths, timing, speeds and scores come from
// the "fishing" section of the layout data; each kind has one fish at a time.
class miniGameFishing : public miniBaseGame, public miniFishObjDeleage {
public:
    static constexpr int kGameId = 5;
    static constexpr float kSwingLimit = 50.0f;  // degrees either side
    static constexpr float kSwingSpeed = 70.0f;  // degrees a second
    static constexpr float kLineSpeed = 500.0f;  // units a second, out and in
    static constexpr float kCatchPause = 0.1f;
    static constexpr float kSeaHeight = 700.0f;
    static constexpr float kBoatY = 775.0f;

    enum HookState { Swinging = 0, GoingDown = 1, ComingBack = 2, Pausing = 3 };

    static miniGameFishing* create();
    // A kind the sea can show: a swimmer needs a speed of at least 1 (its
    // crossing time divides by it) and every kind needs both its pictures.
    static bool isPlayableKind(const miniObjFishingInfo& info);

    // Claims every touch; in play a touch casts a swinging hook.
    bool onTouchBegan(engine::Touch* touch) override;
    // The clock, the spawns and the hook, in play only.
    void update(float dt) override;

    void checkAddFish(float dt);
    void hookFlyOut();
    void hookFlyBack();
    void hookFlyBackDone();
    void updateHookState();
    // The hook's picture around its centre, unrotated, in the sea layer.
    engine::Rect getHookRealBoundary() const;
    bool isHookInArea() const;
    // The first free fish touching the hook; none while one is on it.
    miniFishObj* checkHookCollide() const;
    void hookCapSomething(miniFishObj* fish);
    void setHookShut(bool shut);

    // Scores the kind while the game is in play.
    void onCatchFishObj(miniFishObj* fish) override;
    void onObjDisappeared(miniFishObj* fish) override;

    engine::Node* getSeaLayer() const { return _seaLayer; }
    engine::Node* getHookPivot() const { return _hookPivot; }
    engine::Sprite* getHook() const { return _hook; }
    const engine::Size& getSeaSize() const { return _seaSize; }
    float getRopeLength() const { return _ropeLength; }
    float getRopeMin() const { return _ropeMin; }
    float getSwingAngle() const { return _swingAngle; }
    int getHookState() const { return _hookState; }
    miniFishObj* getCaughtFish() const { return _caughtFish.get(); }
    float getElapsed() const { return _elapsed; }
    const engine::RefVector<miniFishObj>& getFishes() const { return _fishes; }
    const engine::RefVector<miniObjFishingInfo>& getFishInfos() const { return _fishInfos; }
    engine::ParticleSystem* getBubbles() const { return _bubbles; }

private:
    miniGameFishing() : miniBaseGame(kGameId) {}
    bool init() override;
    void loadFishInfos();
    void addBubbles();

    engine::Node* _seaLayer = nullptr;  // children, owned by the tree
    engine::Node* _hookPivot = nullptr;
    engine::Sprite* _rope = nullptr;
    engine::Sprite* _hook = nullptr;
    engine::ParticleSystem* _bubbles = nullptr;
    engine::Size _seaSize;
    engine::Size _hookSize;
    float _ropeLength = 0.0f;
    float _ropeMin = 0.0f;
    float _swingAngle = 0.0f;
    bool _swingUp = true;
    int _hookState = Swinging;
    engine::RefPtr<miniFishObj> _caughtFish;
    float _pauseTime = 0.0f;
    float _elapsed = 0.0f;
    engine::RefVector<miniFishObj> _fishes;
    engine::RefVector<miniObjFishingInfo> _fishInfos;
};
