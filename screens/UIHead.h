#pragma once

#include <string>

#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The title screen: the game's name swings in, the patient blinks, the Play
// button swells in and keeps bouncing. Buttons: the music switch (music and
// sound together, saved at once), the mini-games, the store page for a
// rating, the free-gems list (shown when the studio's promote version says
// so, with a "new" badge while an app can still earn gems) and Play (the
// hall, with an interstitial on about half the presses). The corner icon of
// the studio's other games sits in the top-left corner; the back key opens
// the quit dialog.
class UIHead : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIHead.csb";
    static constexpr int kRecommendZOrder = 999;
    static constexpr int kRewardZOrder = 10000;
    static constexpr int kInterstitialPercent = 50;
    static constexpr float kTitleHeight = 0.8f;  // of the visible height
    static constexpr float kTitleSpin = 0.25f;
    static constexpr float kStep = 0.1f;
    static constexpr float kPlayStartScale = 5.0f;
    static constexpr float kPlaySpin = 1.0f;
    static constexpr float kEyesOpen = 2.0f;
    static constexpr float kEyesShut = 0.3f;
    static constexpr float kFreeIconFrame = 0.5f;

    static UIHead* create();

    void onCreate(void* data) override;
    void initLayer();
    void createTitleAnimate();
    void createPlayButtonAnimate();
    void createRoleNormalAnimate();
    void isShowEyeBall(bool show);
    // The free-gems list closed: the corner comes back and the "new" badge
    // follows the apps that can still earn gems.
    void updateMoreGames();
    // A mini-game opened here ended: 1 won (1 to 3 gems), -1 closed.
    void miniGamesCallBack(int result);
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Opens the quit dialog; the screen stays.
    void backKeyPressed() override;

    // The three numbers of a promote version ("1.1.1"); missing ones are 0.
    struct PromoteVersion {
        int major = 0, middle = 0, minor = 0;
    };
    static PromoteVersion readPromoteVersion(const std::string& text);
    // Whether an app of the free-gems list can still earn gems (the list's
    // own rule for its rows).
    static bool hasNewPromotion();

protected:
    UIHead() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const char* name) const;
    void showFrame(const char* node, const std::string& frame) const;
    void pressMusic(engine::Widget* button);
    void pressMini(engine::Widget* button);
    void pressFree(engine::Widget* button);

    BaseNode* _root = nullptr;
    // A mini-game was won since the list opened: its closing -1 is no loss.
    bool _miniWon = false;
};
