#pragma once

#include <string>

#include "framework/BaseLayer.h"

class BaseNode;
class QFCurRoleInfo;
class QFGameShared;
namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

// The waiting room. Every 3 s a patient not yet seated walks in to its own
// chair; a seated patient grows impatient, sad and desperate and walks out
// 52 s after sitting down. Touching one sends the record card to it, a
// sparkle, and the patient walks through a door to its stage selection. One
// patient sits behind a lock until bought; the mini-game and video buttons
// pay gems.
class UIHall : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIHall.csb";
    static constexpr float kSpawnSeconds = 3.0f;
    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kWalkInSeconds = 3.5f;
    static constexpr float kWalkOutSeconds = 3.5f;
    static constexpr float kWalkOutDistance = 700.0f;
    static constexpr float kStandUpDrop = 20.0f;
    static constexpr float kCardSpeed = 640.0f;
    static constexpr int kRolePrice = 900;
    static constexpr int kTableZOrder = 100;
    static constexpr int kUpperRowZOrder = 30;
    static constexpr int kLowerRowZOrder = 40;
    static constexpr int kLockZOrder = 10;
    static constexpr int kBlinkZOrder = 10;
    static constexpr int kHandZOrder = 20;
    static constexpr int kSparkleZOrder = 10;
    static constexpr int kVideoZOrder = 99999;
    static constexpr int kRewardZOrder = 10000;
    // Patients with a role id up to this sit in the upper row.
    static constexpr int kUpperRowLast = 3;

    static UIHall* create(void* data = nullptr);

    void onCreate(void* data) override;
    // Stops the arrivals.
    void onDestroy() override;
    // Goes to the title screen.
    void backKeyPressed() override;
    // Touch ended: a seated patient, "btn_mini", "btn_back" or the lock.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;

    // Brings in the next patient (every 3 s, paused while one walks in).
    void RandomRole(float dt);
    // Points the hand at a seated patient, once per run.
    void updateTouchTishi(float dt);
    // The waiting timeline of a patient that has just sat down.
    void initNewRoleAnimate(QFCurRoleInfo* cur);
    // A seated patient was chosen: card, sparkle, the walk to a door.
    void touchRoleEvent(engine::Widget* widget, const std::string& name);
    // A sparkle over `node`, `width` × `height` around `position`.
    void playCureEffectOn(engine::Node* node, int zOrder, const engine::Vec2& position, float width,
                          float height);
    void initChairZOrder();
    QFGameShared* initHallData();
    void createPlayVideo();
    // The end of a mini-game opened here: 1 won (a gem reward), -1 closed.
    void miniGamesCallBack(int result);

protected:
    UIHall() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const std::string& name) const;
    void seat(engine::Widget* patient, engine::Sprite* figure, int roleId,
              const std::string& resName);
    void startLeaving(engine::Widget* patient, QFCurRoleInfo* cur);
    void walkToDoor(engine::Widget* patient);
    void enterDoor(engine::Widget* patient, engine::Node* door);
    void buyLockedRole(engine::Widget* lock);
    void openMiniGames();

    BaseNode* _root = nullptr;
    // Cleared when a patient is chosen: one patient per visit.
    bool _touchAllowed = true;
    // A mini-game won since the selector opened: the closing -1 is no loss.
    bool _miniWon = false;
};
