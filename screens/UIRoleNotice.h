#pragma once

#include <functional>
#include <string>

#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class Node;
class Widget;
}  // namespace engine

// The card that introduces the chosen patient on the stage selection: its
// portrait and a few words slide in after 1.5 s, stay 3 s and slide back;
// then the notice is done for this patient. The back key takes it away at
// once, and the patient is introduced again on the next visit.
class UIRoleNotice : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/Role/UIRoleNotice.csb";
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kStaySeconds = 3.0f;
    static constexpr float kOutSeconds = 0.1f;
    static constexpr float kTextRotation = -5.0f;
    static constexpr float kLineHeight = 65.0f;

    // Null when the layout is missing.
    static UIRoleNotice* create();

    void onCreate(void* data) override;
    // Fills the card for the patient of resource path `path` and plays it.
    // `callback` is kept for the owner; the card calls nothing.
    void showRoleNotice(const std::string& path,
                        std::function<void(engine::Widget*, bool)> callback);
    // Takes the card away at once, leaving the patient to be introduced.
    void createOutAnimate();
    void backKeyPressed() override;
    // Lets go of the card's background picture.
    void onDestroy() override;

protected:
    UIRoleNotice() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const char* name) const;

    BaseNode* _root = nullptr;
    std::function<void(engine::Widget*, bool)> _callback;
};
