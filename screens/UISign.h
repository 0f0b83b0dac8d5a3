#pragma once

#include <functional>
#include <string>

#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class Node;
}

// The sticker sheet of the photo ending: 45 stickers, three a row, in a
// scrolling grid. Unlocked stickers are picked (the call-back hears the
// sticker number 1 … 45 and the sheet closes); a locked one is bought for
// 30 gems with a touch on it, saved at once, and picked with a second touch.
class UISign : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UISign.csb";
    static constexpr int kPrice = 30;
    static constexpr int kRows = 16;  // room for the 15 rows and a margin

    // Null when the layout is missing.
    static UISign* create();

    void onCreate(void* data) override;
    void addCallBackFunc(std::function<void(int)> callback) { _callback = std::move(callback); }
    // Touch ended on the close button, a sticker or a locked cell.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Closes the sheet (its exit animation, then it goes).
    void backKeyPressed() override;
    // Drops the dialog sheet.
    void onDestroy() override;

protected:
    UISign() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const char* name) const;
    void initItem();
    void createInAnimate();
    void createOutAnimate();
    void buy(engine::Widget* cell);

    BaseNode* _root = nullptr;
    std::function<void(int)> _callback;
};
