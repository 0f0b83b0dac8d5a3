#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The result panel over a finished game: target and score, success or
// failure. On success the numbers jump in, the padlock over the host's
// reward opens (3.5 s), and when that ends (3.9 s) the host is told 1 and
// only then may the player confirm. Confirming (OK or the back key) closes
// the mini-games. While shown it takes every touch.
class miniGameOverScene : public engine::Layer {
public:
    static constexpr unsigned char kDimOpacity = 180;
    static constexpr float kUnlockDelay = 3.5f;

    // Null when the box picture is missing. Hidden until shown; asks the
    // platform for an interstitial.
    static miniGameOverScene* create();

    // `result` 1 success, -1 failure; `score` -1 for an abandoned game.
    void showGameOverScene(int result, int score, int target);
    void menuOkCallback(engine::Ref* sender);
    void backKeyPressed();
    void closeGameOverScene();
    bool isOkEnabled() const { return _okEnabled; }

    bool onTouchBegan(engine::Touch* touch) override;
    // The host's reward picture is let go with the panel.
    void cleanup() override;

protected:
    miniGameOverScene() = default;
    bool init() override;

private:
    // A caption with its number, centred together at height y.
    engine::LabelAtlas* addRow(const char* caption, const std::string& text, float y);
    void startUnlock();
    void onUnlockDone();

    engine::Sprite* _box = nullptr;  // children
    engine::MenuItemImage* _okItem = nullptr;
    engine::Sprite* _resultTitle = nullptr;
    engine::LabelAtlas* _targetLabel = nullptr;
    engine::LabelAtlas* _scoreLabel = nullptr;
    engine::Sprite* _lockPic = nullptr;
    engine::Sprite* _unlockPic = nullptr;
    bool _okEnabled = false;
};
