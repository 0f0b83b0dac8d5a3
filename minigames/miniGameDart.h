#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "minigames/miniBaseGame.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Darts: a finger on the screen brings up a control wheel, dragging it
// steers an aiming mark over the board and lifting the finger throws. While
// aiming, an accuracy meter swings up and down: the higher it stands at the
// throw, the further from the mark the dart lands. Standard dartboard
// scoring; the meter swings faster as the minute goes on. The board, the
// darts, the mark and the meter live in a 640 × 640 play layer centred in
// the view; the wheel lives in the game layer.
class miniGameDart : public miniBaseGame {
public:
    static constexpr int kGameId = 7;
    // Loading, ready, aiming, thrown.
    enum DartState { Loading = 0, Ready = 1, Aiming = 2, Thrown = 3 };
    // The aiming mark never leaves this circle around the board's centre.
    static constexpr float kAimLimit = 196.0f;
    // The wheel at full deflection moves the mark this fast (units per second).
    static constexpr float kMaxWheelForce = 150.0f;
    // A throw at a full meter lands this far from the mark.
    static constexpr float kMaxSpread = 120.0f;

    static miniGameDart* create();

    void gameStart() override;
    // Claims every touch; in play it shows the wheel and aims a ready dart.
    bool onTouchBegan(engine::Touch* touch) override;
    // Steers the mark while aiming.
    void onTouchMoved(engine::Touch* touch) override;
    // Hides the wheel and throws the dart being aimed.
    void onTouchEnded(engine::Touch* touch) override;
    // The clock, the mark and the meter, in play only.
    void update(float dt) override;

    void loadDart();
    void loadDartDone();
    void startAimmingTarget();
    void moveAimFocusTo(const engine::Vec2& pos);
    void updateAimMark(float dt);
    void showCtlWheel(const engine::Vec2& pos);
    void hideCtlWheel();
    void onControlWheel(const engine::Vec2& pos);
    void onUpdateCtl(float dt);
    void shootOutDart();
    void onDartHitted();
    // The points of a dart landing at `pos` (play-layer space).
    int getResScore(const engine::Vec2& pos) const;

    engine::Node* getPlayLayer() const { return _playLayer; }
    engine::Sprite* getBoard() const { return _board; }
    engine::Sprite* getDart() const { return _dart; }
    engine::Sprite* getAimFrame() const { return _aimFrame; }
    engine::Sprite* getAimPower() const { return _aimPower; }
    engine::Sprite* getMeterBase() const { return _meterBase; }
    engine::Sprite* getMeterPointer() const { return _meterPointer; }
    engine::Sprite* getWheel() const { return _wheel; }
    engine::Sprite* getWheelKnob() const { return _wheelKnob; }
    const engine::Vec2& getBoardCenter() const { return _boardCenter; }
    const engine::Vec2& getRestPos() const { return _restPos; }
    const engine::Vec2& getAimPos() const { return _aimPos; }
    const engine::Vec2& getHitPos() const { return _hitPos; }
    int getDartState() const { return _dartState; }
    int getDartCount() const { return _dartCount; }
    float getMeterValue() const { return _meterValue; }
    bool isMeterRising() const { return _meterRising; }
    bool getMeterSide() const { return _meterSide; }
    float getWheelAngle() const { return _wheelAngle; }
    float getWheelForce() const { return _wheelForce; }
    float getElapsed() const { return _elapsed; }
    float getAimTime() const { return _aimTime; }
    bool isFingerDown() const { return _fingerDown; }

private:
    miniGameDart() : miniBaseGame(kGameId) {}
    bool init() override;
    engine::Vec2 toView(engine::Touch* touch) const;

    engine::Node* _playLayer = nullptr;  // children, owned by the tree
    engine::Sprite* _board = nullptr;
    engine::Sprite* _meterBase = nullptr;
    engine::Sprite* _meterPointer = nullptr;
    engine::Sprite* _aimFrame = nullptr;
    engine::Sprite* _aimPower = nullptr;
    engine::Sprite* _wheel = nullptr;
    engine::Sprite* _wheelKnob = nullptr;
    // The dart being loaded, aimed or last thrown; a thrown one stays in the
    // play layer until its fade removes it.
    engine::Sprite* _dart = nullptr;
    engine::Size _playSize{640.0f, 640.0f};
    engine::Size _wheelSize;
    engine::Vec2 _boardCenter;
    engine::Vec2 _restPos{320.0f, 10.0f};
    engine::Vec2 _touchPos;
    engine::Vec2 _aimPos;
    engine::Vec2 _hitPos;
    int _dartState = Loading;
    int _dartCount = 1;
    bool _meterSide = false;
    bool _meterRising = false;
    bool _fingerDown = false;
    bool _flatWheelLogged = false;
    float _wheelAngle = 0.0f;
    float _wheelForce = 0.0f;
    float _elapsed = 0.0f;
    float _aimTime = 0.0f;
    float _meterValue = 0.0f;
};
