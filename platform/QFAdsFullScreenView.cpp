/*
 * Builds a full-screen picture ad as a scene node and takes it down again. initWithListener
 * registers a touch and a key listener, both off; showFullAd checks the picture, adds backdrop,
 * sprite and close button, then switches the listeners on and starts the timer. Tap, button, back
 * key and timer meet in closeFullAd, which shrinks the sprite and ends in onFullAdDismissed. The
 * flags _closing and _dismissed keep that path from running twice, and cleanup returns the
 * borrowed back-key listener.
 */
#include "platform/QFAdsFullScreenView.h"

#include <algorithm>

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

namespace {

constexpr float kPopSeconds = 0.1f;
constexpr float kSettleSeconds = 0.05f;
// Added to the fitted scale, not multiplied: a picture fitted at 1.6 peaks at 1.7, then settles at
// 1.6.
constexpr float kPopOvershoot = 0.1f;
constexpr float kCloseSeconds = 0.1f;

}  // namespace

QFAdsFullScreenView* QFAdsFullScreenView::create(engine::EventListener* backKeyListener) {
    return engine::createWith(new QFAdsFullScreenView(), &QFAdsFullScreenView::initWithListener,
                              backKeyListener);
}

bool QFAdsFullScreenView::initWithListener(engine::EventListener* backKeyListener) {
    if (!Node::init()) return false;
    setName(kName);
    // Held by a counted reference, because cleanup must still be able to switch this listener on
    // again.
    if (backKeyListener) _backKeyListener = engine::RefPtr<engine::EventListener>(backKeyListener);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _touches = engine::EventListenerTouchOneByOne::create();
    _touches->setSwallowTouches(true);
    _touches->onTouchBegan = [this](engine::Touch* touch) {
        // A tap during the closing shrink is refused, so the link is not opened a second time.
        if (!_sprite || _closing ||
            !_sprite->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;  // the backdrop lets the touch through to the screen
        engine::OpenUrl::open(_curAdUrl);
        closeFullAd();
        return true;
    };
    _touches->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(_touches, this);
    _keys = engine::EventListenerKeyboard::create();
    _keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::kKeyBack) backKeyPressed();
    };
    _keys->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(_keys, this);
    return true;
}

void QFAdsFullScreenView::showFullAd(const std::string& clickUrl, const std::string& file) {
    // The same file again just swaps the link; timer and picture carry on. _curAdImg is set once a
    // picture has been accepted, so a rejected file can't match here.
    if (!_curAdImg.empty() && file == _curAdImg) {
        _curAdUrl = clickUrl;
        return;
    }
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + file;
    engine::Sprite* sprite = !file.empty() && engine::FileUtils::getInstance().isFileExist(path)
                                 ? engine::Sprite::create(path)
                                 : nullptr;
    const engine::Size picture = sprite ? sprite->getContentSize() : engine::Size{};
    const float longer = std::max(picture.width, picture.height);
    // The zero test comes first because the ratio divides by the longer side. A 480 x 320 picture
    // gives 0.67 and passes; 500 x 100 gives 0.2 and the view goes, before the screen's back key
    // has been touched.
    if (!sprite || longer <= 0.0f ||
        std::min(picture.width, picture.height) / longer < kMinSideRatio) {
        onFullAdDismissed();
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* dim =
        engine::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height);
    dim->setAnchorPoint({0.0f, 0.0f});
    dim->setPosition(0.0f, 0.0f);
    addChild(dim, kBackdropZ);

    // Scales by the side that fills first, so the whole picture stays inside. In a 960 x 640
    // window (1.5) a 400 x 400 picture (1.0) takes the height: 640 / 400 = 1.6. A 480 x 200
    // picture (2.4) takes the width: 960 / 480 = 2, so 960 x 400.
    _fitted = window.width / window.height > picture.width / picture.height
                  ? window.height / picture.height
                  : window.width / picture.width;
    _sprite = engine::RefPtr<engine::Sprite>(sprite);
    sprite->setPosition(window.width / 2, window.height / 2);
    sprite->setScale(0.0f);
    addChild(sprite, kPictureZ);
    sprite->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPopSeconds, _fitted + kPopOvershoot),
        engine::ScaleTo::create(kSettleSeconds, _fitted),
    }));

    // Without its pictures the button is missing; the ad still closes by
    // the timer and the back key.
    _close = engine::MenuItemImage::create(kCloseButton, kCloseButtonOn, kCloseButton,
                                           [this](engine::MenuItemImage*) { btnClosePressed(); });
    if (_close) {
        const engine::Size button = _close->getContentSize();
        _close->setPosition(window.width - button.width / 2, window.height - button.height / 2);
        engine::Menu* menu = engine::Menu::create();
        // With the menu at the origin, the button's window coordinates hold unchanged.
        menu->setPosition(0.0f, 0.0f);
        menu->addChild(_close);
        addChild(menu, kCloseZ);
    }

    _touches->setEnabled(true);
    _keys->setEnabled(true);
    if (_backKeyListener) {
        _backKeyListener->setEnabled(false);
        _holdsBackKey = true;
    }
    _curAdImg = file;
    _curAdUrl = clickUrl;
    // The show timer runs on the view, while pop-in and shrink run on the sprite, so each can be
    // stopped without the other.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kShowSeconds),
        engine::CallFunc::create([this] { closeFullAd(); }),
    }));
}

void QFAdsFullScreenView::closeFullAd() {
    if (_closing || _dismissed) return;
    _closing = true;
    stopAllActions();
    if (!_sprite) {
        onFullAdDismissed();
        return;
    }
    // A pop-in still running would set the scale against the shrink.
    _sprite->stopAllActions();
    _sprite->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kCloseSeconds, 0.0f),
        engine::CallFunc::create([this] { onFullAdDismissed(); }),
    }));
}

void QFAdsFullScreenView::onFullAdDismissed() {
    // Reached from the shrink's end or straight from showFullAd when the picture is rejected; the
    // first call wins.
    if (_dismissed) return;
    _dismissed = true;
    stopAllActions();
    _touches->setEnabled(false);
    _keys->setEnabled(false);
    engine::RefPtr<QFAdsFullScreenView> keep(this);  // the sprite's action may be what runs this
    removeFromParentAndCleanup(true);
}

void QFAdsFullScreenView::btnClosePressed() {
    if (_close) _close->setVisible(false);
    closeFullAd();
}

engine::Size QFAdsFullScreenView::getFullAdSize() const {
    return _sprite ? _sprite->getContentSize() : engine::Size{};
}

void QFAdsFullScreenView::cleanup() {
    // The flag is set only where showFullAd switched the listener off, so it is not null here, and
    // a view that showed nothing leaves the screen's listener as it was.
    if (_holdsBackKey) {
        _backKeyListener->setEnabled(true);
        _holdsBackKey = false;
    }
    Node::cleanup();
}
