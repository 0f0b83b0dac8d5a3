#pragma once

#include <string>

#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class Node;
class Widget;
}  // namespace engine

// The seven stages of the chosen patient. A stage opens once the one before
// it is finished and the next one to play blinks; when all seven are done
// every stage stays open and the blink marks the one to go on with. A stage
// starts the operation screen; back goes to the hall. The backdrop is the
// patient's own ("ImgRes/SelStage/select_bg_<path>.png"). The first visit after a patient
// was chosen brings its notice card.
class UISelStage : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UISelStage.csb";
    static constexpr const char* kSheet = "UISelStage";
    static constexpr int kStages = 7;
    static constexpr int kNoticeZOrder = 20;
    static constexpr int kInterstitialPercent = 30;

    static UISelStage* create(void* data = nullptr);

    void onCreate(void* data) override;
    // The first time on stage (when the screen is already listed, so the
    // notice made here takes the back key before it).
    void onEnter() override;
    // Goes to the hall, unless a stage or the back button was pressed.
    void backKeyPressed() override;
    // Touch ended on a stage or "btn_back", until one of them was pressed.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    void onDestroy() override;
    // Sets the look and touch of the seven stages from the patient's progress.
    void updateStageStutas();
    void updateRoleNotice(int) {}

    // The progress shown: the highest finished stage index (-1 … 6) and the
    // stage index to go on with (0 … 6), read when the screen was built.
    int getShownUnlockIndex() const { return _unlockIndex; }
    int getShownPlayIndex() const { return _playIndex; }

protected:
    UISelStage() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const std::string& name) const;
    void readProgress();
    void showRoleNotice();
    void showBackground();

    BaseNode* _root = nullptr;
    bool _touchDone = false;
    bool _noticeChecked = false;
    int _unlockIndex = -1;
    int _playIndex = 0;
};
