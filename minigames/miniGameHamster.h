#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniHamsterObj.h"

// Whack-a-hamster on twelve holes in four rows: hamsters score 10 or 20, a
// bomb takes 3 s off the clock, a clock adds 3 s. Over the minute the
// pop-ups come faster and stay up for less time.
class miniGameHamster : public miniBaseGame, public miniHamsterObjDeleage {
public:
    static constexpr int kGameId = 1;
    static constexpr int kRows = 4, kColumns = 3;

    static miniGameHamster* create();
    // The wait before the next spawn, drawn for difficulty `speedVal`.
    static float drawSpawnDelay(int speedVal);

    void gameStart() override;
    // Claims every touch; in play a tap hits what is up under it.
    bool onTouchBegan(engine::Touch* touch) override;
    // The clock, the difficulty and the spawns, in play only.
    void update(float dt) override;

    void addHamster();
    miniHamsterObj* getHamsterObjByPos(int col, int row) const;
    void startHit(const engine::Vec2& position);
    void onHit();
    void hitOver();

    void onClickedHamsterObj(miniHamsterObj* obj) override;
    void onObjDisappeared(miniHamsterObj* obj) override;

    engine::Node* getHoleLayer() const { return _holeLayer; }
    const std::vector<engine::RefPtr<miniHamsterObj>>& getObjs() const { return _objs; }
    int getSpeedVal() const { return _speedVal; }
    float getSpawnDelay() const { return _spawnDelay; }
    float getElapsed() const { return _elapsed; }
    bool isHitting() const { return _hitting; }

private:
    miniGameHamster() : miniBaseGame(kGameId) {}
    bool init() override;

    engine::Node* _holeLayer = nullptr;  // a child
    float _spawnTimer = 0.0f;
    float _spawnDelay = 0.0f;
    int _speedVal = 100;
    float _elapsed = 0.0f;
    engine::Vec2 _hitPos;
    bool _hitting = false;
    std::vector<engine::RefPtr<miniHamsterObj>> _objs;
};
