#pragma once

#include <functional>
#include <string>

#include "engine/base/RefVector.h"
#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class ImageView;
class Node;
}  // namespace engine

// The end of a treatment, over the operation screen. Kind 1: balloons rise,
// the words bounce in and the balloon call-back runs 3 s later. Kind 2, the
// photo ending: stickers go where the finger lifts on the picture, Redo
// takes the newest off, the photo button slides the tool bar away, captures
// the screen into the writable folder and hands the picture to the gallery
// behind a shutter, Next goes to the hall. Either kind may offer rate-us.
class UIResult : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIResult.csb";
    static constexpr int kBalloons = 5;
    static constexpr float kBalloonRise = 2048.0f;
    static constexpr float kBalloonCallbackDelay = 3.0f;
    static constexpr float kWordShift = 320.0f;
    static constexpr float kWordSlide = 0.25f;
    static constexpr float kWordStay = 1.0f;
    static constexpr float kRateUsDelay = 2.0f;
    // Rate-us comes when a draw of 0 … 100 is at most this.
    static constexpr int kRateUsDrawMax = 49;
    static constexpr int kDialogZOrder = 11;
    static constexpr int kBarZOrder = 10;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRedoGap = 30.0f;
    static constexpr float kPhotoDelay = 0.41f;
    static constexpr float kShutterMove = 0.25f;
    static constexpr float kShutterHold = 0.5f;

    // Null when the layout is missing. Hides the banner.
    static UIResult* create();

    void onCreate(void* data) override;
    // Told whether the tool bar is coming in (true) or going out.
    void addCallBackFuncToPhoto(std::function<void(bool)> callback);
    void addCallBackFuncToQiQiu(std::function<void()> callback);
    // Builds the screen for kind 1 (balloons) or 2 (photo).
    void initLayer(int kind);
    // Selects sticker `number` ("tietu_<number>.png"); 0 selects none.
    void setSignIndex(int number) { _signIndex = number; }
    int getKind() const { return _kind; }

    // Touch ended on a button or the drawing area.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Goes to the stage selection.
    void backKeyPressed() override;
    // Releases the result's sheet.
    void onDestroy() override;

protected:
    UIResult() = default;
    friend class BaseLayer;

private:
    engine::Node* find(const char* name) const;
    void initBlackLayer();
    void createQiQiuAnimate(int kind);
    void createWordAnimate(int kind);
    void openRateUs();
    // The sticker picker over this screen; a pick selects that sticker.
    void openSignPicker();
    void createToolsBarAnimate(bool in);
    void createRedoAnimate(bool in);
    void takePhoto();
    void afterCapture(bool ok, const std::string& path);
    void createCaptureAnimate();
    void placeSticker(engine::Widget* panel);
    void removeNewestSticker();

    BaseNode* _root = nullptr;
    std::function<void(bool)> _photoCallback;
    std::function<void()> _qiqiuCallback;
    int _signIndex = 0;
    int _kind = 0;
    engine::RefVector<engine::ImageView> _signs;
    // From the photo press until the tool bar is back: another press would
    // take a second picture through the shutter.
    bool _photoRunning = false;
};
