/*
 * Builds and runs the modal quit dialog. initWithListener lays out a hidden card and switches the
 * screen's back-key listener off; showSceneLayer then fills in the picture, starts claiming
 * touches and pops the card in. Cancel and the back key both lead to closeSceneLayer, which
 * shrinks the card and removes the node, and cleanup then switches the listener on again.
 * _hasRecommendation decides whether the picture and the Try button open _storeLink.
 */
#include "platform/QFQuitRecommend.h"

#include "engine/actions/Actions.h"
#include "engine/device/OpenUrl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Rect.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "platform/QFBaseManagement.h"

namespace {

// The pop-in takes 0.15 + 0.05 = 0.2 seconds in all: up to 1.1 times the final scale, then back to
// it.
constexpr float kPopSeconds = 0.15f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kPopOvershoot = 1.1f;
constexpr float kCloseSeconds = 0.2f;
// A button's action starts after the whole squeeze, 0.2 + 0.1 = 0.3 seconds after the tap.
constexpr float kPressSeconds = 0.2f;
constexpr float kReleaseSeconds = 0.1f;
constexpr float kPressScale = 0.9f;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// Picture names that carry text are given without an extension; the lookup in QFBaseManagement
// turns them into the file to load.
std::string inLanguage(const char* name) {
    return QFBaseManagement::getInstance()->getResNameML(name);
}

}  // namespace

QFQuitRecommend* QFQuitRecommend::createQuitLayer(engine::EventListener* backKeyListener) {
    return engine::createWith(new QFQuitRecommend(), &QFQuitRecommend::initWithListener,
                              backKeyListener);
}

bool QFQuitRecommend::initWithListener(engine::EventListener* backKeyListener) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* dim =
        engine::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height);
    dim->setAnchorPoint({0.0f, 0.0f});
    dim->setPosition(0.0f, 0.0f);
    addChild(dim, 0);

    _background = engine::Sprite::create(kBackground);
    // An empty sprite stands in when the card picture cannot be loaded, so the code below and the
    // animations can use _background without a null test. The layout is then computed from that
    // sprite's own size.
    if (!_background) _background = engine::Sprite::create();
    _background->setPosition(window.width / 2, window.height / 2);
    addChild(_background, 9);
    const engine::Size card = _background->getContentSize();

    const engine::Vec2 pictureAt{card.width / 2, card.height / 2 - kPictureDrop};
    // The holder stays while showSceneLayer swaps the picture inside it. It sits at order 1 and
    // the frame at 9, so the frame's border covers the picture's edges.
    _holder = engine::Node::create();
    _holder->setPosition(pictureAt);
    _background->addChild(_holder, 1);
    if (engine::Sprite* frame = engine::Sprite::create(kPictureFrame)) {
        frame->setPosition(pictureAt);
        _background->addChild(frame, 9);
    }
    struct Text {
        const char* picture;
        // Distance down from the card's top edge, while node positions count up from the bottom:
        // on a card 400 high, 20 puts the title at y = 380.
        float fromTop;
    };
    for (const Text& text :
         {Text{"QFBase/QFQuitTxtTitle", 20.0f}, Text{"QFBase/QFQuitTxtThanks", 90.0f},
          Text{"QFBase/QFQuitTxtRecom", 145.0f}})
        if (engine::Sprite* sprite = engine::Sprite::create(inLanguage(text.picture))) {
            sprite->setPosition(card.width / 2, card.height - text.fromTop);
            _background->addChild(sprite);
        }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    _background->addChild(menu, 100);
    struct ButtonRow {
        const char* picture;
        // Offset from the card's middle: on a card 500 wide the three buttons stand at x = 98, 250
        // and 402.
        float x;
        void (QFQuitRecommend::*action)();
    };
    for (const ButtonRow& row :
         {ButtonRow{"QFBase/QFTryBtn", -kButtonSpacing, &QFQuitRecommend::onTryBtnClicked},
          ButtonRow{"QFBase/QFExitBtn", 0.0f, &QFQuitRecommend::onExitBtnClicked},
          ButtonRow{"QFBase/QFCancelBtn", kButtonSpacing, &QFQuitRecommend::onCancelBtnClicked}})
        if (engine::MenuItemImage* item =
                makeButton(row.picture, card.width / 2 + row.x, row.action))
            menu->addChild(item);

    setVisible(false);
    if (backKeyListener) {
        // The reference is held until cleanup, so the listener can still be switched on again even
        // if its screen has let go of it meanwhile.
        _backKeyListener = engine::RefPtr<engine::EventListener>(backKeyListener);
        backKeyListener->setEnabled(false);
    }
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // The dialog answers the back key itself, on release, because the screen's own listener is off
    // by now.
    keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::kKeyBack) backKeyPressed();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

engine::MenuItemImage* QFQuitRecommend::makeButton(const char* picture, float x,
                                                   void (QFQuitRecommend::*action)()) {
    const std::string file = inLanguage(picture);
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, file, [this, action](engine::MenuItemImage* sender) {
            // A second tap during the squeeze cancels the first sequence before its final
            // callback, so quick taps run the action once, 0.3 seconds after the last of them.
            sender->stopAllActions();
            sender->runAction(engine::Sequence::create({
                engine::ScaleTo::create(kPressSeconds, kPressScale),
                engine::ScaleTo::create(kReleaseSeconds, 1.0f),
                engine::CallFunc::create([this, action] { (this->*action)(); }),
            }));
        });
    if (item) item->setPosition(x, kButtonY);
    return item;
}

// May be called again on the same dialog: the old picture is replaced, while the touch listener is
// registered a single time.
void QFQuitRecommend::showSceneLayer(const std::string& pictureFile, const std::string& storeLink,
                                     float scale) {
    if (_picture) {
        _picture->removeFromParent();
        _picture = nullptr;
    }
    _hasRecommendation = false;
    engine::Sprite* picture = nullptr;
    // A link needs at least four characters and the file must exist and load; if any of this
    // fails, the default picture is used and _hasRecommendation stays false.
    if (storeLink.size() > 3 && !pictureFile.empty()) {
        const std::string path = engine::FileUtils::getInstance().getWritablePath() + pictureFile;
        if (engine::FileUtils::getInstance().isFileExist(path))
            picture = engine::Sprite::create(path);
    }
    if (picture) {
        _storeLink = storeLink;
        _hasRecommendation = true;
    } else {
        picture = engine::Sprite::create(kDefaultPicture);
    }
    if (picture) {
        // Stretched to fill the frame's window exactly, whatever its shape.
        const engine::Size size = picture->getContentSize();
        // Each axis gets its own factor: a picture 692 wide and 100 high is scaled by 346 / 692 =
        // 0.5 across and 200 / 100 = 2 up. A zero size keeps factor 1 and avoids dividing by zero.
        picture->setScaleX(size.width > 0.0f ? kPictureWidth / size.width : 1.0f);
        picture->setScaleY(size.height > 0.0f ? kPictureHeight / size.height : 1.0f);
        picture->setPosition(0.0f, 0.0f);
        _holder->addChild(picture);
        _picture = engine::RefPtr<engine::Sprite>(picture);
    }

    if (!_touchListening) {
        _touchListening = true;
        engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](engine::Touch* touch) {
            // The bounding box is in the coordinates of the picture's parent, so the touch is
            // converted into the holder's space before the test.
            if (_hasRecommendation && _picture &&
                _picture->getBoundingBox().containsPoint(
                    _holder->convertToNodeSpace(touch->getLocation())))
                onOpenRecommendGame();
            return true;  // modal: nothing behind the dialog gets a touch
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    }
    setVisible(true);
    _background->setScale(0.0f);
    // With a scale of 0.8 the card grows from 0 to 0.88 and settles at 0.8.
    _background->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPopSeconds, kPopOvershoot * scale),
        engine::ScaleTo::create(kSettleSeconds, scale),
    }));
}

// The card shrinks while the dialog node waits the same 0.2 seconds and then removes itself.
// _closing makes further calls do nothing, so repeated back presses cannot restart the shrinking
// or put off the removal.
void QFQuitRecommend::closeSceneLayer() {
    if (_closing) return;
    _closing = true;
    // Ends a pop-in that is still running, which would otherwise go on setting the scale against
    // the shrink.
    _background->stopAllActions();
    _background->runAction(engine::ScaleTo::create(kCloseSeconds, 0.0f));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kCloseSeconds),
        engine::RemoveSelf::create(),
    }));
}

void QFQuitRecommend::onTryBtnClicked() {
    // _storeLink is not cleared when a later showSceneLayer falls back to the default picture, so
    // the flag, not the link, tells whether there is a page to open.
    if (_hasRecommendation) onOpenRecommendGame();
}

void QFQuitRecommend::onExitBtnClicked() {
    engine::Director::getInstance()->end();
}

void QFQuitRecommend::onCancelBtnClicked() {
    closeSceneLayer();
}

void QFQuitRecommend::onOpenRecommendGame() {
    // Opens the link without a test of its own; the Try button and the picture tap both check
    // _hasRecommendation first.
    engine::OpenUrl::open(_storeLink);
}

void QFQuitRecommend::backKeyPressed() {
    closeSceneLayer();
}

void QFQuitRecommend::cleanUpScene() {
    stopAllActions();
    pause();
}

// The reference is dropped once the listener is on again, so a second cleanup cannot switch it on
// when someone else has since turned it off.
void QFQuitRecommend::cleanup() {
    if (_backKeyListener) {
        _backKeyListener->setEnabled(true);
        _backKeyListener = nullptr;
    }
    Node::cleanup();
}
