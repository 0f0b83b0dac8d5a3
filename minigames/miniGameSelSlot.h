#pragma once

#include <cstdint>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The slot machine: one reel of the eight game icons behind a window. Start
// spins it from a random position: it speeds up until the reel has passed
// three turns (counted from 0), keeps its speed until five, slows down to a
// crawl and creeps to the next icon; the icon that stops in the middle
// pulses and its game opens. The close button and the back key leave the
// mini-games. While shown it takes every touch.
class miniGameSelSlot : public engine::Layer {
public:
    enum SlotState : std::int16_t {
        Idle = 0,
        SpeedingUp = 1,
        FullSpeed = 2,
        SlowingDown = 3,
        Stopped = 4
    };

    static constexpr unsigned char kDimOpacity = 133;
    static constexpr float kViewSize = 400.0f;
    static constexpr float kIconSpacing = 280.0f;
    static constexpr int kCycle = 2240;  // eight icons
    static constexpr float kAccelEnd = 6720.0f;
    static constexpr float kCruiseEnd = 11200.0f;
    static constexpr float kAcceleration = 1000.0f;
    static constexpr float kCrawlSpeed = 100.0f;

    // Null when a picture is missing. Draws the start position; starts
    // hidden, touch off.
    static miniGameSelSlot* create();

    void showSelector();
    void closeSelector();
    // Start: spins the reel once.
    void menuOKCallback(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    void backKeyPressed();
    // Lays the icons out for reel position p: the icon at y = 200 is in the
    // middle of the window; as p grows the reel turns downward.
    void updateSlotIconsView(float p);
    // One frame of the spin.
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch) override;

    float getReelPos() const { return _reelPos; }
    float getReelSpeed() const { return _reelSpeed; }
    float getSpinTime() const { return _spinTime; }
    SlotState getSlotState() const { return _slotState; }
    float getStopPos() const { return _stopPos; }
    int getTagGame() const { return _tagGame; }
    const engine::RefVector<engine::Sprite>& getIcons() const { return _icons; }

protected:
    miniGameSelSlot() = default;
    bool init() override;

private:
    void startSlot();
    // The reel stopped: the middle icon's game, after its pulse.
    void onSlotStoped();
    void openTagGame();

    engine::Sprite* _panel = nullptr;  // children
    engine::ClippingNode* _clipNode = nullptr;
    engine::Node* _reelNode = nullptr;
    engine::MenuItemImage* _startItem = nullptr;
    float _viewWidth = kViewSize;
    float _viewHeight = kViewSize;
    float _iconSpacing = kIconSpacing;
    engine::RefVector<engine::Sprite> _icons;
    float _reelPos = 0.0f;
    float _reelSpeed = 0.0f;
    float _spinTime = 0.0f;
    SlotState _slotState = Idle;
    float _accelEnd = kAccelEnd;
    float _cruiseEnd = kCruiseEnd;
    float _stopPos = 0.0f;
    float _nextTickPos = 0.0f;
    int _tagGame = -1;
};
