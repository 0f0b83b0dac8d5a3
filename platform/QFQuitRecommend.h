#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListener;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The quit dialog: a dimmed screen, a card that thanks the player and shows
// one promoted app's picture (a tap on it opens the app's store page), and
// three buttons: Try (the same store page), Exit (ends the game) and Cancel.
// It is modal: it claims every touch, and while it is up the screen's back-key
// listener is off and the back key closes the dialog. It closes once; the
// screen's back key comes back when it is gone.
class QFQuitRecommend : public engine::Node {
public:
    // The picture's box on the card.
    static constexpr float kPictureWidth = 346.0f;
    static constexpr float kPictureHeight = 200.0f;
    static constexpr float kButtonSpacing = 152.0f;
    static constexpr float kButtonY = 44.0f;
    static constexpr float kPictureDrop = 27.0f;
    static constexpr std::uint8_t kDimOpacity = 127;
    static constexpr const char* kBackground = "QFBase/QFQuitBG.png";
    static constexpr const char* kPictureFrame = "QFBase/QFQuitIconFrame.png";
    static constexpr const char* kDefaultPicture = "QFBase/QFQuitDefLogo.png";

    // The hidden dialog; `backKeyListener` (may be null) is switched off
    // until the dialog is gone.
    static QFQuitRecommend* createQuitLayer(engine::EventListener* backKeyListener);

    // Shows the dialog with `pictureFile` (in the writable folder) for the
    // store page `storeLink`; without a usable link or picture it shows the
    // studio's default picture, whose taps do nothing. The card pops in to
    // `scale`.
    void showSceneLayer(const std::string& pictureFile, const std::string& storeLink, float scale);
    // The card shrinks away, then the dialog removes itself; only once.
    void closeSceneLayer();
    void onTryBtnClicked();
    void onExitBtnClicked();
    void onCancelBtnClicked();
    void onOpenRecommendGame();
    void backKeyPressed();

    // Stops the dialog's actions and pauses it.
    virtual void cleanUpScene();
    // Gives the back key back to the screen, however the dialog goes.
    void cleanup() override;

    bool hasRecommendation() const { return _hasRecommendation; }
    engine::Sprite* getPicture() const { return _picture.get(); }
    engine::Sprite* getBackground() const { return _background; }

private:
    QFQuitRecommend() = default;
    bool initWithListener(engine::EventListener* backKeyListener);
    // A button of the card: presses with a small squeeze, then `action`.
    engine::MenuItemImage* makeButton(const char* picture, float x,
                                      void (QFQuitRecommend::*action)());

    engine::Sprite* _background = nullptr;
    engine::Node* _holder = nullptr;
    engine::RefPtr<engine::Sprite> _picture;
    std::string _storeLink;
    bool _hasRecommendation = false;
    bool _closing = false;
    engine::RefPtr<engine::EventListener> _backKeyListener;
    bool _touchListening = false;
};
